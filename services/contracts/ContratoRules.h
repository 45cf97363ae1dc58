#pragma once
// The contracts without their widgets: the templates' placeholders as typed, the template search,
// the customer's fifteen slots, the pairs a document is filled with, the produced file's name,
// and the recording of a produced contract, which is committed only once its document is there.

#include "platform/rtl/DateUtils.h"
#include "platform/win/DocxFiller.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <array>
#include <vector>

class TDatabase;

namespace ContratoRules {

constexpr int kSlots = 15;
using TSlots = std::array<QString, kSlots>;

// ---- Template field names -------------------------------------------------------------------
// The text kept in parentheses while it is typed: "(" put in front (the caret moved one place
// right with it) and ")" appended where missing.
QString WrapFieldName(const QString& text, int& caret);
// On leaving: "()" becomes empty.
QString FieldNameOnExit(const QString& text);

// ---- Templates --------------------------------------------------------------------------------
struct TTemplate {
    QString Name; // upper case
    QString File;
    TSlots Fields; // with their parentheses; empty: slot not used
};
// The template query with the search's where clause: digits (or nothing) find the ids holding
// them, any other text the names (first 148 characters) or paths (first 248) holding it, folded by
// udf_CollateBr on both sides; the text is a parameter and matches literally ("%" and "_" too).
QString TemplateSql(const QString& search, QVariantList& params);
int InsertTemplate(TDatabase& db, const TTemplate& t); // the new id
void UpdateTemplate(TDatabase& db, int id, const TTemplate& t);
// Its contracts, then the template, in one transaction.
void DeleteTemplate(TDatabase& db, int id);

// ---- The customer's slots --------------------------------------------------------------------
// "(NOME RAZAO)" to "(NOME CONJUGUE)".
const TSlots& CustomerPlaceholders();
// Slots 1 to 15 of the customer (slot 1 its name); every slot empty when there is none.
TSlots CustomerSlots(TDatabase& db, int customer);
// Slot 4: street, number, neighbourhood (the register's, else the typed one), CEP, city / UF.
QString ComposedAddress(const QString& street, const QString& number, const QString& neighbourhood,
                        const QString& typedNeighbourhood, const QString& cep, const QString& city, const QString& uf);
// Slot 5: the mobile, or under 6 characters the home phone.
QString Phone(const QString& mobile, const QString& home);
// Slot 7: 11 digits as a CPF, any other count as a CNPJ; empty stays empty.
QString TaxId(const QString& stored);

// ---- Production ---------------------------------------------------------------------------------
// The template's folder + its name before the first "." + "-alterado." + up to 10 characters
// after that ".".
QString OutputPath(const QString& templatePath);
// "(DATA CONTRATO)", the named template slots, then the fifteen customer slots, in that order.
// A template slot without a name takes no part.
std::vector<win::TDocxReplacement> Pairs(const QString& date, const TSlots& names, const TSlots& values,
                                         const TSlots& customer);

struct TContract {
    int TemplateId = 0;
    int ItemId = 0;    // 0: not recorded yet
    int Customer = -1; // -1: none
    QString Date;      // the text of "(DATA CONTRATO)"
    TSlots Values;     // template fields 1 to 15
    int User = 0;
    rtl::TDateTime Created = 0; // the first production's moment
};
struct TProduced {
    bool Ok = false;
    QString Error;
    QString Output;
};
// Fills the template into a file beside it under a temporary name, records the contract (a new
// row, or the reproduction's user and moment), moves the file into place and only then commits.
// Any failure records nothing, leaves no file and says why. A new contract gets its ItemId.
TProduced Produce(TDatabase& db, TContract& contract, const QString& templatePath,
                  const std::vector<win::TDocxReplacement>& pairs, rtl::TDateTime now);

} // namespace ContratoRules
