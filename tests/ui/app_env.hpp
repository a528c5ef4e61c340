#pragma once
// The UI tests' application: the shared one of tests/support.

#include "support/qt_app.hpp"
