#pragma once
// The daily recomputation over the browser's open rows ("Atualizar Diárias" and its timer): the
// day count of each row, its line and its sale's totals and bill breakdown, its call lines and
// its receivables. Each row is one transaction: a failure rolls that row back and ends the pass
// there, the rows before it stay done. No widget; the browser hands the rows and the clock in.

#include "consoles/browser/PesqVendaDiarias.h"
#include "consoles/browser/PesqVendaReceber.h"
#include "platform/rtl/Currency.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

class TDatabase;

namespace PesqVendaRules {

// A browser row as the pass reads it.
struct TLinhaPasso {
    TLinhaDiaria Dia;
    std::optional<int> ProdApto;    // PROD_APTO
    QString Servico;                // SERVICO
    QString Combinada;              // COMBINADA: "COMB" for a combined rental
    int CodCombinada = 0;           // VENDAITEM_CODCOMBINADA
    std::optional<int> DiasLocacao; // VENDAITEM_DIASLOCACAO
    QString CliCobrarDiaria;        // CLI_COBRARDIARIA: "S" exempts the customer from extra days
    rtl::Currency VlCombinada;      // vl_combinada: the parking line's unit price
    rtl::Currency Desconto;         // DESCONTO as the row shows it
    PesqVendaReceber::TLinha Rec;   // the row as the receivables read it (its sale and line)
};

// New arrival and departure moments typed on "Data da Entrada" for the row of SomenteUm.
struct TTrocaEntrada {
    QDateTime Chegada; // A: the sale's DT_VENDA and the line's INICIO
    QDateTime Saida;   // B: the sale's NOTA_DT_ENTRADA
};

struct TPassoDiarias {
    QString Ramo; // "HOTEL", "CAÇAMBAS", "ESTACIONAMENTO"
    QDateTime Agora;
    QTime Vencimento, Limite;                     // EMPRESA_HR_VENC_DIARIA, EMPRESA_LIMITE_DIARIA
    rtl::Currency DiariaExtra;                    // EMPRESA_DIARIAEXTRA
    QString CaminhoCentral;                       // EMPRESA_CAMINHO_CENTRAL
    bool Forcar = false;                          // ForcarDiarias: rewrite rows whose count did not change
    std::optional<std::pair<int, int>> SomenteUm; // ReferenciaSalva / ItemSalvo
    std::optional<TTrocaEntrada> Troca;           // TrocandoEntrada
    PesqVendaReceber::TContexto Receber;
};

struct TResultadoPasso {
    int Gravadas = 0;  // rows rewritten
    int Ignoradas = 0; // lines of the call log left out
    QString Erro;      // the failure that ended the pass, empty when none
    bool TrocaFeita = false;
    QStringList Avisos; // the receivables' notices (a negative value), one per row
    // The closing notice: the error, the receivables' notices and the lines of the call log left
    // out; empty when none.
    QString Mensagem() const;
};

// Rows visited from the last to the first (only the SomenteUm row when it is set).
TResultadoPasso SomaVenda(TDatabase& db, const std::vector<TLinhaPasso>& linhas, const TPassoDiarias& p);

} // namespace PesqVendaRules
