// Precompiled header: the toolkit and the database wrapper, which nearly
// every file of the program includes.
#pragma once
#include <wx/wx.h>
#include <wx/datetime.h>
#include <wx/grid.h>
#include <wx/listctrl.h>
#include <wx/treectrl.h>
#include <wx/wxsqlite3.h>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>
