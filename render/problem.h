// Saying why an input was refused: the readers return false and leave the reason in plain English.
#pragma once

#include <string>

inline bool Refuse(std::string* problem, const std::string& why) {
    *problem = why;
    return false;
}
