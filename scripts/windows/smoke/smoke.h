// What the smoke program's parts share.
#pragma once

#include <cairo.h>

#include <string>

// Prints one check's result and counts it.
void Report(bool ok, const std::string& what);

// Shows the drawing in a wxMSW frame for the given number of seconds, then reports how the
// event loop ended.
void RunWindow(cairo_surface_t* drawing, int seconds, char* program);
