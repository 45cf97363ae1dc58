#pragma once
// The statement of the customer lookup, built without a form: the restrictions the caller sets,
// the name search or the digit search over what was typed, every value as a parameter.

#include "platform/data/DB.h"
#include "platform/rtl/DateUtils.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

class TQuery;

namespace cadBuscaClienteRules {

struct TCustomerSearch {
    QString Text; // the search field, as typed
    bool CustomersOnly = false;
    bool SuppliersOnly = false;
    bool ValidCardOnly = false;
    bool PrefixSearch = false;
    QString HolderCode;      // only the dependants of this club holder when not empty
    bool WithPhones = false; // TELEFONE filled only for a user who may see phones
    rtl::TDateTime Today = 0;
};

struct TParamValue {
    QString Name;
    QVariant Value; // null: a null of Type
    TFieldType Type = ftString;
};

struct TCustomerStatement {
    QStringList SQL;
    QList<TParamValue> Params;
};

// Writes the statement into a query.
void ApplyStatement(const TCustomerStatement& statement, TQuery& query);

// The name pattern: a prefix for a two-character text or a prefix search, else contained.
QString NamePattern(const QString& text, bool prefix);
// The document pattern: a prefix for a one-character text, else contained.
QString DocumentPattern(const QString& text);
// True when the text is not empty and holds digits only.
bool IsDigitSearch(const QString& text);

TCustomerStatement BuildCustomerSearch(const TCustomerSearch& search);

} // namespace cadBuscaClienteRules
