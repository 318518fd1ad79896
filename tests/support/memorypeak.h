#pragma once
// The memory a piece of work takes at its height, measured in a forked
// child so that nothing the test process holds counts: the peak of the
// child's resident memory, less what it held when the work began.

#include <wx/string.h>

#include <functional>

namespace testsupport
{

// Bytes; -1 when it could not be measured.
long long PeakMemoryOfWork(const std::function<void()>& work);

// Checks that read, a reading of the file at path (which ends its process
// with _exit(2) when it read the file wrong), peaks below times the file's
// size; the figures are printed and kept as the test's properties.
void ExpectReadWithin(const wxString& path, long long times, const std::function<void()>& read);

} // namespace testsupport
