#pragma once

#include "ornframework/Controls/OnOffValue.h"
#include "ornframework/ObjectBase/TaggableObject.h"
#include "ornframework/Utilities/Text/StringFwd.h"

#include <deque>
#include <map>
#include <memory>
#include <vector>

namespace Orn {

/// One item of a list box. A class of list that keeps more about its items derives a record of its own.
class ListRecord {
public:
    virtual ~ListRecord() = default;

    /// The text of `data`; empty without any.
    String GetText() const;

    double GetSelectedValue() const { return mSelected; }
    bool IsSelected() const { return IsOn(mSelected); }

    /// A hidden record takes no row.
    bool IsHidden() const { return mHidden; }

    /// As it was last measured.
    int GetWidth() const { return mWidth; }

    RCPtr<LTaggableObject> data;
    /// The row shows its alternate looks.
    bool altLook = false;
    /// The row shows no text.
    bool blank = false;

private:
    friend class ListRecords;

    double mSelected = 0;
    bool mHidden = false;
    int mWidth = 0;
};

/// The records of a list box in item order, with running totals, so that no question about the whole list walks it.
///
/// An *index* counts all records, a *line* only those that are not hidden. Past the last record both go on in step.
/// No operation checks its index.
class ListRecords {
public:
    int GetCount() const { return static_cast<int>(mRecords.size()); }
    int GetLineCount() const { return GetCount() - mHiddenCount; }
    int GetSelectedCount() const { return mSelectedCount; }
    int GetLargestWidth() const { return mWidthCounts.empty() ? 0 : mWidthCounts.rbegin()->first; }

    ListRecord& operator[](int index) { return *mRecords[index]; }
    const ListRecord& operator[](int index) const { return *mRecords[index]; }

    /// Takes a new record: neither selected, hidden nor measured.
    void Insert(int index, std::unique_ptr<ListRecord> record);
    void Erase(int index);
    void Swap(int a, int b);

    /// Afterwards the first of these records has the index `destination`.
    void Move(int first, int count, int destination);

    void SetSelectedValue(int index, double value);
    void SetHidden(int index, bool hidden);
    void SetWidth(int index, int width);

    /// How many lines come before the record.
    int IndexToLine(int index) const;
    int LineToIndex(int line) const;

private:
    void ForgetLinesFrom(int index);
    void MapNextRecord() const;

    std::deque<std::unique_ptr<ListRecord>> mRecords;
    int mSelectedCount = 0;
    int mHiddenCount = 0;
    /// How many records have each width other than 0.
    std::map<int, int> mWidthCounts;

    // The index of each line among the first mMappedCount records, worked out as far as it is asked for.
    mutable std::vector<int> mLineIndices;
    mutable int mMappedCount = 0;
};

} // namespace Orn
