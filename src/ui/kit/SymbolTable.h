#pragma once

#include <QStringView>

#include <span>

struct SymbolEntry
{
    QStringView name;
    char32_t codepoint;
};

// Every symbol name the screens use, sorted by name.
std::span<const SymbolEntry> symbolTable();

// Drawn for a name that is not in the table.
char32_t fallbackSymbolCodepoint();
