#pragma once
// The printed "RELATÓRIO DE CONTAS A RECEBER": the console's listing grouped by customer, with a
// footer per customer and the summary of the console's totals. The report reads a snapshot of
// the console taken when "Imprimir" is pressed, and the group sums are computed from the rows
// before the pages are drawn, so a preview that renders again prints the same figures.

#include "finance/receivables/relReceberRules.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

class TDatabase;
class TQRBand;
class TQRGroup;
class TQuery;
class TQuickRep;

struct TRelReceberInput {
    QString Sql;                            // the console's listing statement
    QList<QPair<QString, QVariant>> Params; // and its parameters
    RelReceberRules::TConsole Console;      // what the report reads of the console
    bool Fantasia = false;                  // EMPRESA_FANTASIA "S"
    bool Telefones = false;                 // USUARIOS_TELEFONE_VER "S" of the logged user
    QString Usuario;                        // the logged user, in the page footer
    QString Logo;                           // EMPRESA.IMAGEM
};

class TrelReceberF {
public:
    TrelReceberF(TDatabase& db, const TRelReceberInput& input);
    ~TrelReceberF();
    TrelReceberF(const TrelReceberF&) = delete;
    TrelReceberF& operator=(const TrelReceberF&) = delete;

    TQuickRep* QuickRep1 = nullptr;
    TQuery* qryCheques = nullptr;
    TQRGroup* QRGroup1 = nullptr;
    TQRBand *DetailBand1 = nullptr, *GroupFooterBand1 = nullptr, *SummaryBand1 = nullptr;
    QList<RelReceberRules::TLinha> Linhas; // the rows, read once
    QList<RelReceberRules::TGrupo> Grupos; // and their customer groups
    double PcMes = 0;                      // JUROS.PC_MES

    bool PreparePages();
    bool ShowPreview();

private:
    void ReadRows();
    void Build();
    RelReceberRules::TCliente Customer(int codCliente) const;
    const RelReceberRules::TLinha& Linha() const;

    TDatabase& db_;
    TRelReceberInput in_;
    QList<int> codClientes_;
    int grupo_ = -1, linha_ = -1, noGrupo_ = -1;
};
