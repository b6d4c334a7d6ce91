// SPDX-License-Identifier: GPL-3.0-or-later
// The translation unit that GoogleTest's headers are precompiled with, for every test program
// (tests/CMakeLists.txt): it holds nothing of its own.
