// The question asked before a profile opened from outside starts a program that this user has never chosen to
// start from Fravelon.
#pragma once

#include <string>

class QWidget;

namespace frv::ui {

class TrustQuestion {
public:
    // Whether `program` (a full path, see GameProgram) may start for `profile`: at once when it is known, otherwise
    // when the user answers Start. Cancel, Escape and the question's close refuse. A profile whose program cannot be
    // found asks nothing: its start fails anyway.
    static bool allowsStart(QWidget* parent, const std::string& program, const std::string& profile);
};

} // namespace frv::ui
