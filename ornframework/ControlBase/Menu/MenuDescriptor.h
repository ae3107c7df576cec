#pragma once

#include "ornframework/ObjectBase/RCPtr.h"
#include "ornframework/Utilities/Storage/InputBudget.h"
#include "ornframework/Utilities/Storage/RCPtrArray.h"
#include "ornframework/Utilities/Text/StringTable.h"

#include <functional>
#include <span>
#include <vector>

namespace Orn {

class LMenuItemDescriptor;

/// What the owner of a menu may change about an entry before it is shown.
struct LMenuItemState {
    bool enabled = false;
    bool checked = false;
    String text;

    bool operator==(const LMenuItemState&) const = default;
};

/// What a menu shows and what its entries raise. Plain data for the user-interface thread; it draws nothing.
class LMenuDescriptor : public virtual LRefCountedObject {
public:
    /// Menus are built, copied, walked and released by recursion on their depth, so a menu from a string table shows
    /// sub-menus down to this many levels below its top level and no deeper. An entry that would open a deeper one is
    /// left out, and so is an entry whose sub-menu is left with nothing by that, since it would open nothing.
    static constexpr int kMaxDepth = 16;
    /// A table of a few lines whose lists each open the next several times would make a tree that grows as the
    /// power of its depth, so a build makes no more entries than this, for all the menus of a table together.
    static constexpr int kMaxEntries = 10'000;
    /// A line that makes no entry (it opens a list being built, or one too deep) is passed over again each time an
    /// entry opens its list. So a build passes over no more such lines than the table has lines and this many more,
    /// and then stops as it does at the most entries.
    static constexpr int kMaxPassesBeyondTheTable = kMaxEntries;
    /// What an entry built from a string table is charged to the budget of what is read, for as long as it lives: its
    /// object and its place in its menu's list, about 136 bytes of blocks on the 64-bit build, and what the heap keeps
    /// beside them. Its texts are its line's.
    static constexpr uint64_t kEntryBytes = 160;

    static RCPtr<LMenuDescriptor> Create();

    /// Builds a menu from string-table entries, in the table's order. A key is "[list.]number.rest", and its text is
    /// "label[|help text]". Keys without a list make the top level. The numbers of each list run 0, 1, 2 and so on.
    /// The rest is a notification name, "-" for a separator, or a list's name and a dot for a sub-menu.
    /// What does not fit is dropped, as is a sub-menu that would contain itself or lie too deep, and whatever lies
    /// beyond the most entries that a build makes or the most lines that it passes over. `linesVisited`, when given,
    /// receives how many times the build read a line, which is the work that it did.
    /// The entries of a menu share the texts of the line that made them, so a text is held once however many
    /// entries show it.
    static RCPtr<LMenuDescriptor> BuildFromStringTable(std::span<const LStringTable::Entry> entries,
                                                       int64_t* linesVisited = nullptr);

    /// Builds the menus of one table, each group of entries into the empty menu at its index, as
    /// `BuildFromStringTable` does, with one budget for them all: together they make no more entries and pass over
    /// no more lines than one build may, counting the lines of all the groups as the table's. Each entry made is
    /// charged `kEntryBytes` to `charge`, when given, and where that finds no room the build stops as it does at the
    /// most entries. A menu that finds the budget spent stays empty.
    static void BuildMenusFromStringTable(std::span<const std::vector<LStringTable::Entry>> groups,
                                          std::span<const RCPtr<LMenuDescriptor>> menus,
                                          int64_t* linesVisited = nullptr, InputCharge* charge = nullptr);

    using Groups = std::vector<std::vector<LStringTable::Entry>>;

    /// The menus that `BuildMenusFromStringTable` makes of the groups into which `group` sorts `entries`, built once
    /// for every caller with equal entries of the same `kind`, whether they come from one table or from copies of it.
    /// While any of them lives, such a call answers them again; `group` runs only when they are not there. Nobody
    /// changes a shared menu: a popup menu shows a copy. User-interface thread only.
    /// The menus of distinct tables would each make the most entries, so the entries of all the shared menus built
    /// with one `budget` are charged to it while they live, and given back when the last of a table's menus goes.
    /// Without one they share a budget of `InputBudget::kBase` alone.
    static std::vector<RCPtr<LMenuDescriptor>>
    GetSharedMenus(std::wstring_view kind, std::vector<LStringTable::Entry> entries,
                   const std::function<Groups(const Groups::value_type&)>& group,
                   std::shared_ptr<InputBudget> budget = nullptr);

    LMenuDescriptor();
    ~LMenuDescriptor() override;
    Result ReleaseInternalReferences() override;

    const RCPtrArray<LMenuItemDescriptor>& GetItems() const { return mItems; }
    uint32_t GetItemCount() const;

    /// Null past the end.
    const RCPtr<LMenuItemDescriptor>& GetItem(uint32_t index) const;

    /// kInvalidArgument, with the state reset, past the end.
    Result GetItemState(uint32_t index, LMenuItemState& state) const;

    /// The menu that holds this entry; null for a root.
    const RCPtr<LMenuDescriptor>& GetParent() const { return mParent; }

    /// An index equal to the count appends; a greater one, or a null item, answers kInvalidArgument.
    Result InsertItem(uint32_t index, const RCPtr<LMenuItemDescriptor>& item);
    Result InsertItem(uint32_t index, const String& text, const String& notificationName, bool enabled, bool checked);
    Result InsertSeparator(uint32_t index);

    Result RemoveAllItems();

    /// A new root with copies of all entries.
    RCPtr<LMenuDescriptor> CreateDeepCopy() const;

protected:
    void AppendCopiesOfItems(const LMenuDescriptor& source);

private:
    void SetParent(LMenuDescriptor* parent);

    RCPtrArray<LMenuItemDescriptor> mItems;
    RCPtr<LMenuDescriptor> mParent;
};

/// One entry of a menu. Its own items are its sub-menu.
class LMenuItemDescriptor : public LMenuDescriptor {
public:
    static RCPtr<LMenuItemDescriptor> Create(const String& text, const String& notificationName, bool enabled,
                                             bool checked);
    static RCPtr<LMenuItemDescriptor> CreateSeparator();

    /// A new entry, without a parent, with a copy of the sub-menu.
    RCPtr<LMenuItemDescriptor> CreateDeepCopy() const;

    bool HasSubMenu() const { return GetItemCount() != 0; }

    /// The label.
    String ToString() const override { return text; }

    String text;
    String hotKeyText;
    /// For the status bar, while the entry is hovered.
    String helpText;
    /// Raised when the entry is chosen; empty for a sub-menu and a separator.
    String notificationName;
    bool enabled = true;
    bool checked = false;
    bool separator = false;
};

} // namespace Orn
