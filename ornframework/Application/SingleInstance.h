#pragma once

#include "ornframework/Utilities/Text/StringT.h"

namespace Orn {

/// Marks this process as a running instance of a program for as long as the object lives.
class SingleInstance {
public:
    explicit SingleInstance(const String& uniqueName);
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;
    ~SingleInstance();

    /// When an earlier instance has a main window, brings that to the front, gives it the command line, and answers
    /// true: this instance should end.
    bool HandOver(const String& commandLine) const;

private:
    String mUniqueName;
    void* mMutex;
    bool mIsFirst;
};

} // namespace Orn
