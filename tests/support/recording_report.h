// A launch report that keeps every failure it is told of, for the tests of GO.
#pragma once

#include "quake/launch.h"

#include <string>
#include <utility>
#include <vector>

namespace frv::test {

struct RecordingReport : ILaunchReport {
    std::vector<std::pair<std::string, std::string>> reports; // text, title
    void launchFailed(const std::string& text, const std::string& title) override { reports.emplace_back(text, title); }
};

} // namespace frv::test
