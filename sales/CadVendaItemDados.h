#pragma once
// What the sale document's lines read of the database: the product figures a line shows and
// checks, the ICMS a line takes from its product's tax row, the station's stock deposit, the
// commission percentages and card administrators, and a rental line's substitution.

#include "platform/rtl/Currency.h"
#include "sales/CadVendaCampos.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <map>
#include <optional>

class TDatabase;

namespace CadVendaItemDados {

struct TProduto {
    double QtEstoqueFiscal = 0, QtEstoque = 0, VlVendaMinimo = 0;
    QString CodBarras, Ncm, ProdTipoItem, NcmInvalido, GeraLmc, Codigo;
    int CodImposto = -1; // none
    QVariant ProdApto;
};
// The products beside a sale's lines: those of its stored lines read at once, any other (a line
// just typed) read alone the first time it is asked for.
class TProdutosLinhas {
public:
    // The products of the sale's stored lines, the ones read before forgotten; when they cannot be
    // read the lines ask for theirs one by one.
    void Carrega(TDatabase& db, const QVariant& sale);
    void Limpa() { produtos_.clear(); }
    // None for a blank code or one PRODUTOS does not hold.
    const TProduto* Produto(TDatabase& db, const QVariant& code);

private:
    std::map<int, TProduto> produtos_;
};

// A line whose value or tax situation changed.
struct TIcmsEntrada {
    int CodImposto = -1; // the product's tax row; -1 none
    QString Cfop, Cst, ProdTipoItem;
    bool Saida = false;      // an outgoing document
    bool SemIcmsSt = false;  // "Sem ICMS ST" is ticked
    bool Substituto = false; // the customer is a tax substitute
    double Vendido = 0;      // VL_VENDIDO as the line holds it
    rtl::Currency VlVendido, VlFrete, VlSeguro, VlOutrasDesp;
    double Mva = 0; // EMPRESA_MVA
    QVariant Cnae;  // the customer's COD_CNAE; null without a customer
};
// The line's ICMS columns: the rate of its tax row (the state's own for a CFOP of 5, else the
// interstate one) on the sold value of an outgoing 000 or 010 line, none for another situation,
// and the substitution where it applies (the MVA the company's, else the customer's activity's).
TCampos Icms(TDatabase& db, const TIcmsEntrada& in);

// The station's deposit holds the product.
bool DepositoTemProduto(TDatabase& db, const QVariant& product, const QVariant& deposit);

// The live outgoing documents with an active kit line, by key.
QList<int> VendasComKit(TDatabase& db);

// An employee's commission percentages by column (PC_PRODUTO, PC_SERVICO, PC_MAODEOBRA,
// PC_DESLOCAMENTO); null values when there is no such employee.
QVariantMap PercentuaisComissao(TDatabase& db, const QVariant& employee);
// A line's commission under those percentages: the percentage of its kind and the value on what
// it sold; none for a kind that earns no commission.
struct TComissaoLinha {
    double Percentual = 0;
    rtl::Currency Valor{};
};
std::optional<TComissaoLinha> ComissaoLinha(const QVariantMap& percentuais, const QString& tipo, rtl::Currency vendido);

// The active card administrators (customers marked so, with a CPF/CNPJ) by trade name.
struct TAdministradora {
    QString Fantasia, CpfCnpj;
};
QList<TAdministradora> Administradoras(TDatabase& db);
// The administrators' list of the payment tab: the names in order with their CPF/CNPJ, and the
// position of the one chosen before (the last of that name; -1 when none is).
struct TListaAdministradoras {
    QStringList Nomes, Cnpjs;
    int Posicao = -1;
};
TListaAdministradoras ListaAdministradoras(const QList<TAdministradora>& list, const QString& lembrada);
// The trade name of the customer whose CPF/CNPJ is `cpfCnpj` as typed or as its digits (the
// customer row may hold it punctuated); empty when none has one.
QString FantasiaDoCnpj(TDatabase& db, const QString& cpfCnpj, const QString& digits);

// The substitution a rental line carries in stay mode, in the order written: an open form's line
// CST 201 with the sold value as its base and 10.15% of it, a closed one's CST 102 without.
TCampos SubstituicaoLocacao(bool openForm, double vendido);

} // namespace CadVendaItemDados
