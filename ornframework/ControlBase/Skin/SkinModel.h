#pragma once

#include "ornframework/ControlBase/Skin/ControlDescriptor.h"
#include "ornframework/ControlBase/Skin/SkinPictures.h"

#include <map>

namespace Orn {

/// A Windows locale id, or just its language.
using LocaleId = uint32_t;

inline constexpr LocaleId kEnglish = 0x0009;

/// All that the skin and string-table documents have said so far. Reading only adds to it; the first definition of
/// a name stays.
struct SkinModel {
    template <class T> using ByName = std::map<String, RCPtr<T>>;

    String applicationName;
    /// Goes before the path of every picture.
    String pictureFolder;
    /// The language that texts and font translations are read for.
    LocaleId locale = kEnglish;

    ByName<LStringTable> stringTables;
    ByName<LColorizer> colorizers;
    ByName<LVisualPartDescriptor> parts;
    /// The pixels of those parts, shared among them and held within one budget.
    RCPtr<LSkinPictures> pictures = MakeRC<LSkinPictures>();
    ByName<LLookDescriptor> looks;
    ByName<LLookList> lookLists;
    RCPtrArray<LControlDescriptor> skinSets;
};

/// Null for a name that is not defined.
template <class T> const RCPtr<T>& FindByName(const SkinModel::ByName<T>& definitions, const String& name) {
    const auto found = definitions.find(name);
    return found == definitions.end() ? RCPtr<T>::Null : found->second;
}

} // namespace Orn
