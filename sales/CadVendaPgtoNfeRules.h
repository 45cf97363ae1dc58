#pragma once
// Pure rules of the fiscal note's payment forms of a document: the NF-e payment and card brand
// codes, the checks of "Adicionar", the administrator's CNPJ as stored and the grid's cells.

#include "platform/rtl/Currency.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <utility>
#include <vector>

class TDatabase;

namespace CadVendaPgtoNfeRules {

// The list items in order ("01=Dinheiro", ...); a row stores the first two characters.
const QStringList& FormaItens();
const QStringList& BandeiraItens();
// The grid's name of a stored code; empty for a code in neither table.
QString NomeForma(const QString& code);
QString NomeBandeira(const QString& code);
bool FormaCartao(const QString& code);     // "03", "04"
bool FormaVencimento(const QString& code); // "02", "99"

// The row an accepted payment adds, in the order its columns are written: the card's
// administrator, brand and authorisation for a card form only, the due date typed for a form
// that has one.
struct TLinha {
    QVariant NotaFiscal;
    QString Forma; // the code picked, empty for none
    rtl::Currency Valor{};
    QString AdmCpfCnpj, Bandeira, Autorizacao; // the picked administrator's CPF_CNPJ and brand code
    QString Vencimento;                        // the due date as typed
};

enum class TFoco { Nenhum, Forma, Valor, Vencimento, Administradora, Bandeira, Autorizacao };
// The payment typed, with what it is checked against.
struct TEntrada : TLinha {
    rtl::Currency TotalPgto{};
    rtl::Currency Restante{};    // NOTA_TOT_RESTANTE
    QString RestanteTexto;       // as the "Total Líquido" edit shows it
    bool Administradora = false; // one is picked
};
struct TRecusa {
    QString Mensagem; // empty: accepted
    TFoco Foco = TFoco::Nenhum;
};
TRecusa ConfereAdicionar(const TEntrada& e);

// The administrator's CPF_CNPJ as the column keeps it: its digits, at most 14.
QString CnpjArmazenado(const QString& cpfCnpj);
// The grid's text of a stored cell: a form's or a brand's name; the card administrator's trade
// name, read from the customers, or else the stored CNPJ.
QString Celula(TDatabase& db, const QString& column, const QString& stored);

std::vector<std::pair<const char*, QVariant>> Linha(const TLinha& l);

} // namespace CadVendaPgtoNfeRules
