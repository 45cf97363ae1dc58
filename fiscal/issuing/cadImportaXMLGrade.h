#pragma once
// The pre-entry grid's rules without a form: a change of one field of a row keeps quantities,
// factor, costs, margin and sale price consistent (a value the rules set is a change of its own
// and runs them again), and writes what belongs to the product straight into the registers
// (PRODUTOS, CAD_PRODFOR, CAD_VALIDADE). The screen hands each typed value to Muda.

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateUtils.h"

#include <QString>

#include <functional>
#include <optional>

class TDatabase;

namespace ImportaXMLGrade {

enum class TCampo { Produto, UnidadeVenda, QtdeVenda, Fator, Venda, Margem, VendaConjunto, Validade, Outro };

// The fields of a pre-entry row the rules read and write.
struct TLinha {
    std::optional<int> Produto;
    int Fornecedor = 0;
    QString Identificacao, Barras, Chave, UnidadeCompra, UnidadeVenda, Sugerido, Cfop;
    double QtdeCompra = 0, QtdeVenda = 0, Fator = 0, Unitario = 0, Margem = 0;
    rtl::Currency Total, CustoConjunto, VendaConjunto, Venda;
    std::optional<rtl::TDateTime> Validade;
};

struct TFlags {
    bool SuppressRecalc = false, SuppressWriteBack = false, ReferencingPrice = false, MarginFromPrice = false;
};

// The entry CFOPs of the tax table of a product's group (first five characters of each).
struct TCfopsGrupo {
    QString Dentro, Fora, Pais;
};

// What a change asks of the world: the lookups and the writes to the registers.
struct TEfeitos {
    std::function<void()> ReabreProdutos;                               // the product lookup query
    std::function<void(const TLinha&)> Mapeamento;                      // CAD_PRODFOR of (key, supplier)
    std::function<TCfopsGrupo(int produto)> CfopsGrupo;                 // the group's tax table
    std::function<void(const TLinha&, const QString& numero)> Validade; // CAD_VALIDADE
    std::function<void(int produto, int quantidade)> QtAtacado;
    std::function<void(int produto, const QString& unidade)> Unidade;
    std::function<void(int produto, rtl::Currency venda)> VlVenda;
    std::function<void(const TLinha&, int quantidade)> Atacado; // the box price and barcode rules
    std::function<void(const QString& texto)> Aviso;
};

// The supplier item key of a stored row: PRODFOR_IDENTIFICACAO + COD_BARRAS without leading zeros.
QString ChaveItem(const TLinha& l);
// The factor rounded to an integer, halves to even.
int Arredonda(double fator);

// Sets field f of the row to what was typed (or set) and runs the rules for it. selectedColumn
// is the grid's selected column (the rules tell typed values from consequences by it).
void Muda(TLinha& l, TCampo f, TFlags& flags, const QString& selectedColumn, const TEfeitos& e);

// The registers' writes through the database; each failure of a write the rules allow to fail
// goes to aviso with the product and the cause. replica runs after every product update.
TEfeitos EfeitosBanco(TDatabase& db, const std::function<void(const QString&)>& aviso,
                      const std::function<void(int produto)>& replica = {});

// The colour of a grid cell by what still needs the user's attention (colours as 0x00BBGGRR).
struct TCelula {
    bool Produto = false, GeraLmc = false, TemTanque = false;
    double Qtde = 0, Venda = 0, Fator = 0, Margem = 0, Unitario = 0, UltimoCusto = 0, VendaConjunto = 0;
    QString Cfop;
};
struct TCor {
    unsigned Fundo = 0;
    bool FonteBranca = false; // else the window's text colour
};
std::optional<TCor> CorCelula(const QString& coluna, const TCelula& c);

// A product chosen for a row by "F2 - Referenciar Produto", as the row needs it.
struct TProdutoEscolhido {
    QString Unidade, TipoItem;
    bool GeraLmc = false;
    rtl::Currency Preco, Atacado; // the price: VL_VENDA when fixed, else cost plus margin
    int QtAtacado = 0;
};
std::optional<TProdutoEscolhido> ProdutoEscolhido(TDatabase& db, int produto);
// The row's NCM for a product: its digits left-padded with "0" to 8.
QString NcmDaLinha(const QString& ncm);
// True when CAD_NCM holds the code.
bool VerificaNCM(TDatabase& db, const QString& ncm);
// The product's NCM from a referenced row, when CAD_NCM holds it (its invalid mark cleared).
bool GravaNcm(TDatabase& db, int produto, const QString& ncm);
// The mapping of the row's item key to its product and factor (delete, then insert); a failure
// raises.
void GravaMapeamento(TDatabase& db, const TLinha& l);

// "F3 - Remover referência": the supplier's mapping of the row's item key is forgotten.
void RemoveReferencia(TDatabase& db, const TLinha& l);
// "F6 - Apagar Produto": the mapping forgotten and the product made inactive; in a sale-only or
// purchase-only run its MERCADORIAS row (when there is one) is marked "E".
void ApagaProduto(TDatabase& db, const TLinha& l, bool marcaMercadorias,
                  const std::function<void(int produto)>& replica = {});

// "Somar": the document's cost total and sale total, and the panel's figures for a tax rate.
struct TSoma {
    double Custo = 0, Venda = 0, Imposto = 0, Lucro = 0, PcLucro = 0;
};
TSoma Soma(TDatabase& db, const QString& chave);
void AplicaImposto(TSoma& s, double pcImposto);

} // namespace ImportaXMLGrade
