#pragma once
// Registering and updating products from pre-entry rows, without a form: the values a row hands
// to the product form ("F4 - Cadastrar Produto", "F5 - Atualizar Cadastro"), what the row takes
// back from the product the form saved, and the run of "Cadastrar Todos".

#include "platform/rtl/Currency.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <utility>
#include <vector>

namespace ImportaXMLCadastro {

// The fields of a pre-entry row the product form is filled from.
struct TLinhaProduto {
    QString Descricao, Ncm, ExTipi, Identificacao, Barras, BarrasCaixa, UnidadeVenda, UnidadeCompra;
    double Fator = 0, Unitario = 0;
    rtl::Currency Venda, VendaConjunto;
};

// PRODUTOS column and value, in the order they are set into the form's record.
using TCampos = std::vector<std::pair<QString, QVariant>>;

// "F4" refuses a row whose factor is not above 0 ("Favor fracionar primeiro!").
bool PodeCadastrar(double fator);
// A new product's record from a row. ncmConhecido answers whether CAD_NCM holds a code; a
// rejected NCM becomes "00000000". A cost that rounds to 0 gives a margin of 0.
TCampos NovoProduto(const TLinhaProduto& l, const std::function<bool(const QString&)>& ncmConhecido);
// The referenced product's record updated from a row (cost and NCM as they are).
TCampos AtualizaProduto(const TLinhaProduto& l);

// The sale unit a row takes from a saved product: a weighed product (QT_UND above 0) is "KG"
// when its unit is "KG", else "UN"; the product's own unit otherwise.
QString UnidadeDevolvida(const QString& unidade, double qtUnd);
// The entry CFOP of a product for the company's own use: "1.556" for an entry from inside the
// state, else "2.556".
QString CfopConsumo(const QString& cfop);
// "Cadastrar Todos" treats an empty factor or "0" as 1.
bool FatorVazio(const QString& fator);

// "Cadastrar Todos": linha(i) for every row from the first to the last; the first error ends
// the run and is answered (empty when every row went through). Rows done before it stay done.
QString CadastraTodos(int linhas, const std::function<void(int)>& linha);

} // namespace ImportaXMLCadastro
