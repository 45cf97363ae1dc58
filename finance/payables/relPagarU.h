#pragma once
// "RELATÓRIO DE CONTAS A PAGAR": the payables console's listing printed as it stands, grouped by
// account group, supplier or chart-of-accounts entry (or not at all). The figures come from
// relPagarRules, computed from the rows before the first page.

#include "finance/payables/relPagarRules.h"
#include "platform/rtl/DateUtils.h"

#include <QList>
#include <QString>

class TQuery;
class TQuickRep;

struct TrelPagarRequest {
    relPagarRules::TOpcoes Opcoes;
    QString DataInicial, DataFinal; // the console's period fields; both filled or "TODOS"
    QString UsuarioPagou;           // "Usuário que pagou" when not "TODOS"
    QString Funcionario;            // "Funcionários" when not "TODOS"
    bool DataPagamento = false;     // the date kind "Pagamento.:"
    QString Logo;                   // EMPRESA.IMAGEM
    QString Usuario;                // the logged-in user's login
    rtl::TDateTime Now = 0;
};

class TrelPagarF {
public:
    // `listagem`: the console's open listing; the report reads it from its first row.
    TrelPagarF(TQuery& listagem, const TrelPagarRequest& r);
    ~TrelPagarF();
    TrelPagarF(const TrelPagarF&) = delete;
    TrelPagarF& operator=(const TrelPagarF&) = delete;

    TQuickRep* QuickRep1;
    const relPagarRules::TTotais& Totals() const { return totals_; }
    relPagarRules::TAgrupamento Agrupamento() const { return agrupamento_; }
    bool ExportToPDF(const QString& path);
    bool Preview();

private:
    void Build();
    relPagarRules::TSomas CurrentGroup() const;

    TQuery& q_;
    TrelPagarRequest r_;
    relPagarRules::TAgrupamento agrupamento_;
    relPagarRules::TTotais totals_;
    int lastRow_ = -1;
};
