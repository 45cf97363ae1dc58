#pragma once
// The fiscal document manager's rules without a form: the list statement from the filters, the
// row colours, the action buttons of a row, the "Pendentes" month and the "Somar" total.

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateUtils.h"

#include <QString>
#include <QVariantMap>

#include <optional>
#include <vector>

namespace cadNFeRules {

inline const QString kEmptyDate = QStringLiteral("  /  /  ");
inline const QString kTodas = QStringLiteral("TODAS");

// Items of the radio group " Tipo de Nota Fiscal ".
enum TTipoNota { tnTodos, tnNFe, tnNFCe, tnCTe, tnMDFe, tnPendentes };

struct TListFilter {
    QString Venda, Nota, Serie; // digits, as typed
    QString Cliente;            // any text
    QString DataInicio = kEmptyDate, DataFim = kEmptyDate;
    TTipoNota Tipo = tnTodos;
    QString Empresa = kTodas; // the company's code, or "TODAS"
};

struct TListQuery {
    QString Sql;        // parameter names only, never a typed value
    QVariantMap Params; // name (without ':') to value
    // The end date is before the start date: show Message and leave the list closed.
    bool Abandon = false;
    QString Message;
    // Either date did not convert: both boxes go back to the empty mask.
    bool ResetDates = false;
};

// The statement of the list: "first 1000" without any filter, the conditions joined by "where"
// and "and", the newest first.
TListQuery BuildListQuery(const TListFilter& filter);

// Writes the statement text (parameter names, no values) into c:\rivurudi\busca.txt.
void WriteStatementFile(const QString& sql);

// "Pendentes" with both dates empty: the first and last day of today's month, "DD/MM/YYYY".
struct TMonthDates {
    QString Inicio, Fim;
};
TMonthDates PendingMonth(rtl::TDateTime today);

// State columns of a row as the grid and the buttons read them.
struct TRowState {
    QString Modelo, Validada, Transmitida, Cancelada, Erro;
    bool SemArquivo = false; // NFE_CAMINHO empty: an NFC-e the queue program builds again
};

// Background of a row (BGR colour), or nullopt for the grid's own colour.
constexpr int kTransmitida = 0xFAFF37; // #37FFFA
constexpr int kPendente = 0x7777FF;    // #FF7777
constexpr int kAguardando = 0x00FFFF;  // yellow
std::optional<int> RowColour(const TRowState& row);

struct TButtonState {
    QString Caption;
    bool Enabled = false;
};
struct TButtonStates {
    TButtonState Imprimir, Validar, Transmitir, Cancelar, Excluir, Correcao, ImpA4;
};
// The buttons after a row change; nullopt row: the list is empty.
TButtonStates ButtonStates(const std::optional<TRowState>& row);

// "F12 - Transmitir Pendentes" after the list opens.
bool PendingTransmitEnabled(TTipoNota tipo, int rows);

// The hidden generate button's caption for the chosen type.
QString GenerateCaption(TTipoNota tipo);

// "Somar": the running total "######0.00" and the final "Qtde:" + count + " " + total, counting
// only the rows that have a value.
QString SumLabel(const std::vector<std::optional<rtl::Currency>>& values);

} // namespace cadNFeRules
