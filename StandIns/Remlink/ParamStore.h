#pragma once

#include "ornframework/Utilities/Values/ParamRecords.h"

#include <initializer_list>
#include <vector>

namespace RemlinkSimulator {

/// The parameters of one simulated device, whose ids are their rows. A key and the path of that one key are the same.
///
/// At first it has two virtual sources and destinations (keys 0 and 1), two physical ones (100, 101 and 200, 201), two
/// module types, and one module (key 1, of the second type) with one input and two outputs. All are uint32 keys, and
/// no node is connected.
class ParamStore {
public:
    using Values = std::vector<Orn::ParamValue>;

    ParamStore();

    /// Null when there is no such value.
    const Orn::Variant* Find(const Orn::ParamDescriptor& descriptor) const;

    /// Every value of these ids, whatever its key.
    void Collect(const Orn::ParamRange& range, Values& values) const;

    /// Stores the value. One that connects a source node also shows at the destination nodes that it joins and
    /// leaves. Each value that was stored is added to `written`.
    void Write(const Orn::ParamValue& write, Values& written);

private:
    struct Cell {
        int32_t id;
        Orn::Variant value;
    };

    void Store(const Orn::ParamValue& value);
    void StoreCells(const Orn::Variant& key, std::initializer_list<Cell> cells);

    void AddVirtualPorts();
    void AddPhysicalPorts();
    void AddModuleTypes();
    void AddModule();
    void AddSourceNode(int32_t firstRow, const Orn::Variant& key);
    void AddControlPoint(int32_t countRow, const Orn::Variant& owner, const Orn::Variant& key);

    Values mValues;
};

} // namespace RemlinkSimulator
