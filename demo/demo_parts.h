#pragma once

#include <string>
#include <vector>

// The parts of the demonstration program, run in turn by main.

// Prints dates laid out in several formats for en_US, de_DE and fr_FR, cell by cell.
void ShowDateCells();
// Paints a window of canvas primitives, text and a 16-colour bitmap on the simulated desktop and
// writes it as a PNG file into Folder; returns the file's path.
std::string DrawGraphicsWindow(const std::string& Folder);
// Fills in a form of edits, a list box, a check box, a grid of order lines and buttons through
// the input simulator, prints the result and writes screenshots into Folder; returns their paths.
std::vector<std::string> RunControlsForm(const std::string& Folder);
// Types, refuses, validates and picks dates in a form of date edits through the input
// simulator, prints what happened and writes screenshots of a focused date edit and of its open
// calendar into Folder; returns their paths.
std::vector<std::string> RunDateEditsForm(const std::string& Folder);
// Reads the world's countries from the iso-codes list CountryFile into a string-list combo,
// completes, pages and picks them through the input simulator, lets a free-style combo take a
// new entry, prints each step and writes screenshots of the completed text and of the open list
// into Folder; returns their paths. A missing or malformed CountryFile raises an Exception that
// names it.
std::vector<std::string> RunCountryCombosForm(const std::string& Folder,
                                              const std::string& CountryFile);
// Pages through the order lines of a copy of the sample database SampleFile in a data grid, edits
// a quantity, a customer's VIP mark and moves with a navigator through the input simulator,
// prints each step with its time and writes screenshots into Folder; returns their paths.
std::vector<std::string> RunOrdersForm(const std::string& Folder, const std::string& SampleFile);
// Shows the products of a copy of the sample database SampleFile in a data grid whose
// Discontinued cells are edited by a floating check box and whose pictures open as the mouse rests
// over them, enlarges the current product's picture by a double-click, prints each step and writes
// screenshots into Folder; returns their paths.
std::vector<std::string> RunProductsForm(const std::string& Folder, const std::string& SampleFile);
