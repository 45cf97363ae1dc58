#pragma once
// The service-order console without its widgets: the search statement (every typed value a
// parameter, the sort column from the grid's own list), the labels that follow the sort column,
// which buttons a search and a row enable, the row colours, the printed mark and the deletion of
// an order with its stock returns and the exclusion of its money rows, in one transaction.

#include "platform/rtl/DateUtils.h"

#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

class TDatabase;
class TQuery;

namespace pesqOSRules {

// The grid's columns in order, with their titles; a sort column outside it orders by number.
struct TGridColumn {
    QString Field, Title;
};
const QList<TGridColumn>& GridColumns();
QString DefaultSortColumn(); // "NR_OS"
// The qualified column a grid column orders by (the default for any other name).
QString OrderColumn(const QString& sortColumn);
// The text-box label of a sort column: "Cliente:", "Modelo:", "Nº NF:", ...
QString LabelFor(const QString& sortColumn, const QString& lineOfBusiness);

struct TFilter {
    bool Abertas = true, Encerradas = false, Canceladas = false;
    int Number = 0; // 0: no number filter
    QString Text;   // the text box, as typed
    QString Label = QStringLiteral("Cliente:");
    bool Contains = true;            // "&Contenha..." (else "&Inicia com...")
    QString LineOfBusiness;          // EMPRESA_RAMOATIVIDADE
    int Department = -1;             // COD_DEPARTAMENTO; -1: "TODOS"
    rtl::TDateTime From = 0, To = 0; // both set: the entry period, days From to To
    QString SortColumn = DefaultSortColumn();
    bool Ascending = false; // "C&rescente"
};
struct TStatement {
    QStringList Lines;
    QList<QPair<QString, QVariant>> Params; // by name: pOS, pTexto, pDepto, pData, pData2
};
TStatement SearchStatement(const TFilter& f);
// The statement into the query, its parameters set.
void Prepare(TQuery& q, const TStatement& s);

// ---- Enabling ----------------------------------------------------------------------------
struct TRights {
    bool Abrir = false, Alterar = false, Encerrar = false, Excluir = false;
};
struct TButtons {
    bool Abrir = false, Ver = false, Alterar = false, Encerrar = false, Cancelar = false, Excluir = false;
    bool ImprVazia = false, ImprOS = false, ImprEncerramento = false, ImprTodas = false, Exportar = false;
};
struct TRow {
    bool Closed = false; // DT_SAIDA set (closed or cancelled)
    double Total = 0;
};
// After a search (rows: the search found any) and then on the current row.
TButtons AfterSearch(TButtons b, const TRights& r, bool rows);
TButtons OnRow(TButtons b, const TRights& r, bool rows, const TRow& row);

// ---- Painting ----------------------------------------------------------------------------
int RowColor(bool closed, const QString& canceladaSN); // TColor
bool NumberYellow(const QString& impresso);
int TitleColor(bool sorted); // #235387 for the sort column, #518ED2 for the others

// ---- Printed mark ------------------------------------------------------------------------
void MarkPrinted(TDatabase& db, int nrOs, bool printed);
QString MarkedMessage(); // "Marcação efetuada com sucesso!"

// ---- Deletion ----------------------------------------------------------------------------
QString NoRightsQuestion();
QString InvalidPassword(); // "SENHA INVÁLIDA"
// The master password of a user who holds MOV_CAIXA and EXCLUIR_RECEBER: the user's code, or -1.
int MasterPasswordUser(TDatabase& db, const QString& typed);
// The question before the deletion: the long one for an order closed with a charge.
QString DeleteQuestion(TDatabase& db, int nrOs);
struct TDeletion {
    int NrOs = 0;
    int User = 0;        // the logged user: the stock log and who excluded the money rows
    int Authorising = 0; // the master password's user, 0 when none was asked
    rtl::TDateTime Now = 0;
};
// Deletes the order: a closed one returns its parts to stock ("EXCLUSÃO OS " + number) and marks
// its CAIXA and RECEBER rows excluded; then its items and its row go. One transaction: a failure
// leaves everything as it was and is raised. Returns the refusal of the cash lock (nothing done),
// else an empty text.
QString Delete(TDatabase& db, const TDeletion& d);

} // namespace pesqOSRules
