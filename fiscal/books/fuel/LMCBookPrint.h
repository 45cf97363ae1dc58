#pragma once
// What the printed fuel book's layouts read and count while the book prints. The LMC screen fills
// it and keeps it between prints (the terms name the sheet count of the pass before); the layouts
// share it and never read the screen.

#include "fiscal/books/fuel/cadLMCRules.h"
#include "platform/rtl/Currency.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>

class TDatabase;

struct TLMCBookPrint {
    TDatabase* Database = nullptr;
    QString OrderNumber; // "Nº Ordem:" as typed
    QString FirstSheet;  // "Nº Folha:" as typed
    // The grid's lines in the print's order, and the product name of a fuel.
    std::function<QList<cadLMCRules::TLine>()> Lines;
    std::function<QString(int)> ProductName;
    // The terms' date.
    std::function<QDate()> Today;

    int SheetCounter = 0;
    int LastSheet = 0;
    rtl::Currency RunningValue;
};
