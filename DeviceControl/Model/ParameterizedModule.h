#pragma once

#include "ornframework/ObjectBase/RCPtr.h"
#include "ornframework/Utilities/Values/ParamRecords.h"

#include <algorithm>
#include <array>
#include <span>

/// One node of the tree that describes a device's parameters.
///
/// The tree is a schema: one module stands for every part of its kind, and the key of a descriptor tells which is
/// meant. A module owns a run of ids, which those of its children follow. It holds no value: reads and writes climb
/// to the root. It has no lock either; the root serialises access.
class LParameterizedModule : public virtual Orn::LRefCountedObject {
public:
    /// The answer to a write that has nowhere to go.
    static constexpr Orn::Result kUnplaceable = -1;

    // The tree

    /// Places this module. The parent owns the module, and so is not held. A composite of the model places its
    /// children behind it too (`PlaceChildren`).
    virtual void SetFirstParamID(LParameterizedModule* parent, uint32_t firstParamID, uint32_t tag);

    /// Makes this module the top of its own tree. For a parent that lets go of it.
    void ClearParent() { mParent = nullptr; }

    Orn::RCPtr<LParameterizedModule> GetParent() const { return Orn::RCPtr(mParent); }
    /// This module itself when it has no parent.
    Orn::RCPtr<LParameterizedModule> GetTop();

    uint32_t GetFirstParamID() const { return mFirstParamID; }
    uint32_t GetTag() const { return mTag; }

    /// Ids below the first come out very large.
    uint32_t OffsetOf(int32_t id) const { return static_cast<uint32_t>(id) - mFirstParamID; }
    bool Owns(int32_t id) const { return OffsetOf(id) < mParamCount; }
    int32_t IdAt(uint32_t offset) const { return static_cast<int32_t>(mFirstParamID + offset); }

    /// The module that owns the id, or null. Here this module itself, for any id; a composite of the model looks
    /// among its children (`FindOwner`).
    virtual Orn::RCPtr<LParameterizedModule> FindModule(int32_t id);
    Orn::ConstRCPtr<LParameterizedModule> FindModule(int32_t id) const;

    // A module's own parameters. Without any, all but a module-local id raises a "Logic Error".

    virtual Orn::Result SetParamValueLocal(const Orn::ParamDescriptor& descriptor, const Orn::Variant& value,
                                           bool fromDevice);
    virtual Orn::Variant GetParamValueLocal(const Orn::ParamDescriptor& descriptor);

    virtual Orn::Variant GetParamValueDefault(int32_t /*id*/) const { return {}; }

    // Passed to the parent. Without one a read gives the empty value, `SetParamValue` kUnplaceable and
    // `StoreParamValue` kFailure.

    virtual Orn::Result SetParamValue(const Orn::ParamDescriptor& descriptor, const Orn::Variant& value);
    virtual Orn::Variant GetParamValue(const Orn::ParamDescriptor& descriptor);
    virtual Orn::Result StoreParamValue(const Orn::ParamDescriptor& descriptor, const Orn::Variant& value);
    virtual Orn::Variant LoadParamValue(const Orn::ParamDescriptor& descriptor);

    // Hooks for other implementations of the interfaces. The model's own modules only pass them on.

    /// Nothing here. A composite of the model passes them to each child, in order (`PropagateToChildren`).
    virtual void PropagateDownFirst() {}
    virtual void PropagateDownSecond() {}

    /// Both call the parent's `RelayUp`.
    virtual void RaiseUp(int32_t first, int32_t second, int32_t third, int32_t fourth);
    virtual void RelayUp(int32_t first, int32_t second, int32_t third, int32_t fourth);

    virtual int32_t QueryModuleFlag(int32_t /*flag*/) { return 1; }

protected:
    /// `childRanges`, which must outlive the module, tells how many ids each child covers with all below it.
    LParameterizedModule(uint32_t paramCount, std::span<const uint32_t> childRanges)
        : mParamCount(paramCount), mChildRanges(childRanges) {}

    /// Counts the children as the interface lists them. Null for one that is missing.
    virtual Orn::RCPtr<LParameterizedModule> GetChild(size_t index) = 0;

    // The work of a composite, for the classes that are one.

    /// Gives each child that is there this parent and the ids that follow this module's own.
    void PlaceChildren();
    /// This module for an id of its own, else the owner below the child whose ids hold it, or null. A kind of module
    /// that has no children answers itself for any id.
    Orn::RCPtr<LParameterizedModule> FindOwner(int32_t id);
    /// Calls the hook of each child that is there, in order.
    void PropagateToChildren(void (LParameterizedModule::*hook)());

private:
    /// Calls `visit` with each child that is there and the offset of its first id.
    template <class Visit> void ForEachChild(Visit visit);
    /// `line` is the number that the text gives, not a place in any file here.
    void CheckLocalID(int32_t id, const char* function, int line) const;

    /// Calls climb through it uncounted: the root may be in its destructor, waiting for that very call to end.
    LParameterizedModule* mParent = nullptr;
    const uint32_t mParamCount;
    uint32_t mFirstParamID = 0;
    uint32_t mTag = 0;
    const std::span<const uint32_t> mChildRanges;
};

/// The base of an interface with so many parameters of its own, and these interfaces as its children.
template <uint32_t ParamCount, class... Children> class ModuleInterfaceT : public LParameterizedModule {
public:
    /// The ids that the module covers with all below it.
    static constexpr uint32_t kRange = (ParamCount + ... + Children::kRange);

    template <class... Classes> static constexpr bool kChildrenAre = (std::derived_from<Classes, Children> && ...);

protected:
    ModuleInterfaceT() : LParameterizedModule(ParamCount, kChildRanges) {}

    template <class Child> Orn::RCPtr<Child> Get() {
        constexpr std::array kMatches{std::is_same_v<Child, Children>...};
        return Orn::RCPtr<Child>(GetChild(std::ranges::find(kMatches, true) - kMatches.begin()));
    }
    template <class Child> Orn::ConstRCPtr<Child> Get() const {
        return const_cast<ModuleInterfaceT*>(this)->Get<Child>();
    }

private:
    static constexpr std::array<uint32_t, sizeof...(Children)> kChildRanges{Children::kRange...};
};
