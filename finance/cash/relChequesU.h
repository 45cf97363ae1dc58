#pragma once
// "Cheques": the report of the cheques a console lists, grouped into own and received cheques
// (and by customer on request), with account, holder and customer lines and the interest of
// returned cheques. Its query is the calling console's statement with the same parameter values.

#include "finance/cash/cadChequesRules.h"
#include "finance/cash/relChequesRules.h"

#include <QList>
#include <QString>
#include <QVariantList>

class TDatabase;
class TQuery;
class TQuickRep;

struct TrelChequesRequest {
    bool FromPayables = false;
    // The console's statement: its FROM/WHERE, ordering and parameter values.
    cadChequesRules::TStatement Statement;
    QString SortColumn = QStringLiteral("DT_PREDATADO");
    bool MostrarConta = false, Agrupar = false, Juros = false;
    relChequesRules::TTitleBoxes Boxes;
    rtl::TDateTime PreDe = 0, PreAte = 0, EmiDe = 0, EmiAte = 0;
    QString Funcionario;   // the console's "Funcionários" when not "TODOS"
    QString Ramo;          // EMPRESA_RAMOATIVIDADE
    QString Logo;          // EMPRESA.IMAGEM
    QString Usuario;       // the logged-in user's name
    double TaxaCheque = 0; // JUROS.PC_CHEQUE
    rtl::TDateTime Now = 0;
};

namespace relChequesU {
// The report's select: the list's columns and the account, holder and customer ones over the
// console's FROM and WHERE; with "&Agrupar Clientes" ordered by SN_EMPRESA, the customer's name
// and the console's sort column.
QString ReportSql(const TrelChequesRequest& r);
} // namespace relChequesU

class TrelChequesF {
public:
    TrelChequesF(TDatabase& db, const TrelChequesRequest& r);
    ~TrelChequesF();
    TrelChequesF(const TrelChequesF&) = delete;
    TrelChequesF& operator=(const TrelChequesF&) = delete;

    TQuickRep* QuickRep1;
    TQuery* qryCheques;
    int GroupCount = 0;
    // Figures computed from the rows before any page is drawn.
    const relChequesRules::TTotals& Totals() const { return totals_; }
    bool ExportToPDF(const QString& path);
    bool Preview();

private:
    void Build();
    relChequesRules::TRow RowOf() const;

    TrelChequesRequest r_;
    relChequesRules::TOptions options_;
    relChequesRules::TTotals totals_;
    QList<rtl::Currency> interest_; // by row number
    int group_ = -1;
};
