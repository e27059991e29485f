#pragma once
// A function of the test's run in a process of its own, forked, as another
// program started beside the test would be: what it returns comes back
// through a pipe.

#include <QByteArray>
#include <functional>
#include <optional>

// Forks, does `preparer` in the new process (false: it cannot, and the
// process ends), then `f`, and gives back what `f` returned; nothing where
// `preparer` failed or the process did not end well.
std::optional<QByteArray> DansUnProcessus(const std::function<bool()>& preparer,
                                          const std::function<QByteArray()>& f);
