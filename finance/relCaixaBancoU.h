#pragma once
// The bank statement: one A4 job of two layouts, the header (company picture, title, every
// account with its balance, the opening balances) and the movements of the bank tab's listing
// with a running balance and the totals of the tab's balance boxes.

#include "finance/cash/CaixaBancoRules.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <memory>

class TDatabase;
class TQRCompositeReport;
class TQuery;
class TQuickRep;

// What the bank tab hands to the print: its filter, its period fields and the balance boxes as
// shown.
struct TRelCaixaBancoDados {
    CaixaBancoRules::TFiltro Filtro;
    bool PeriodoDigitado = false;
    QString De, Ate;        // the period fields' texts
    rtl::TDateTime Dia = 0; // the calendar day
    rtl::Currency InicialDinheiro, EntradasDinheiro, SaidasDinheiro, FinalDinheiro;
    rtl::Currency InicialCheque, EntradasCheque, SaidasCheque, FinalCheque;
    QString Logo; // EMPRESA.IMAGEM
};

namespace RelCaixaBancoRules {
// "MOVIMENTAÇÃO DE <de> à <até>", or "SALDO EM <day> - <weekday>".
QString Title(const TRelCaixaBancoDados& d);
// The header's account query: each account (or the chosen one) with its balance before the end
// of the period, leaving out movements excluded by their own mark or their sale's.
CaixaConsoleRules::TStatement AccountsSql(const CaixaBancoRules::TFiltro& f);
} // namespace RelCaixaBancoRules

class TrelCaixaBancoCabecalhoF {
public:
    TrelCaixaBancoCabecalhoF(TDatabase& db, const TRelCaixaBancoDados& d);
    ~TrelCaixaBancoCabecalhoF();
    TrelCaixaBancoCabecalhoF(const TrelCaixaBancoCabecalhoF&) = delete;
    TrelCaixaBancoCabecalhoF& operator=(const TrelCaixaBancoCabecalhoF&) = delete;
    TQuickRep* QuickRep1;
    TQuery* qryContas;

private:
    TRelCaixaBancoDados d_;
};

class TrelCaixaBancoF {
public:
    TrelCaixaBancoF(TDatabase& db, const TRelCaixaBancoDados& d);
    ~TrelCaixaBancoF();
    TrelCaixaBancoF(const TrelCaixaBancoF&) = delete;
    TrelCaixaBancoF& operator=(const TrelCaixaBancoF&) = delete;
    TQuickRep* QuickRep1;
    TQuery* qryCaixaBanco;
    // The running balance in ten-thousandths; the caller sets its start before the job.
    int64_t RunningBalance = 0;
    // The balance of each row, computed from the rows before any page is drawn.
    const QList<int64_t>& Balances() const { return balances_; }
    void ComputeBalances();

private:
    TRelCaixaBancoDados d_;
    QList<int64_t> balances_;
};

// The composite job: the header, then the movements.
class TRelCaixaBancoExtrato {
public:
    TRelCaixaBancoExtrato(TDatabase& db, const TRelCaixaBancoDados& d, int64_t runningBalance);
    ~TRelCaixaBancoExtrato();
    TrelCaixaBancoCabecalhoF Cabecalho;
    TrelCaixaBancoF Movimentos;
    bool Prepare();
    bool ExportToPDF(const QString& path);
    bool Preview();
    QString ErrorText() const;

private:
    std::unique_ptr<TQRCompositeReport> composite_;
};
