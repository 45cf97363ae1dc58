#pragma once
// The sales summary's trees and chart as models: the nodes with their data and labels, filled
// from the rows of the statements of ResumoVendasSql, and the bars of a chart row set. Free of
// widgets; the screen draws what these hold.

#include "consoles/reports/ResumoVendasSql.h"
#include "platform/rtl/Currency.h"

#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

class TDataSet;
class TDatabase;
class TQuery;

namespace ResumoVendasModelos {

// The datum of a node, owned by the node.
struct TTreeDados {
    unsigned char Tipo = 0; // register tree: 0 register, 1 user
    QString Rotulo;         // "CAIXA " + number as "00", or the login
    QVariant Codigo1;       // ECF_CODIGO, or COD_ESTADO (-1 for customers without a city)
    QVariant Codigo2;       // user code, or COD_IBGE (-1 for customers without a city)
    rtl::Currency Total;
};

struct TNo {
    TTreeDados Dados;
    int Nivel = 0; // 0 register or state, 1 user or city
    QString Texto; // the node's label with its total
    bool Marcado = true;
    std::vector<std::unique_ptr<TNo>> Filhos;
};

struct TArvore {
    std::vector<std::unique_ptr<TNo>> Raizes;
    void Limpa() { Raizes.clear(); }
    int Cidades() const; // level-1 nodes
    // The nodes in tree order, as the filters read them.
    std::vector<ResumoVendasSql::TNoFiltro> Filtro() const;
    // Ticks or unticks a node and, one level down, its children.
    static void Marca(TNo& no, bool marcado);
};

QString Dinheiro(rtl::Currency v); // "###,###,##0.00"

// Adds the rows of a register-tree statement; the second pass adds to the nodes that exist.
void AdicionaCaixas(TArvore& arvore, TDataSet& rows);
void MontaCidades(TArvore& arvore, TDataSet& rows);

struct TBarra {
    QString Rotulo;
    rtl::Currency Valor;
};

struct TGrafico {
    bool Vazio = true;
    std::vector<TBarra> Barras;
    rtl::Currency Total, Lucro, Juros, Desconto;
    QString EditTotal = QStringLiteral("R$ 0,00");
    QString Informacao;
};

// The chart of the rows of ResumoVendasSql::Graficos for these options.
TGrafico MontaGrafico(const ResumoVendasSql::TOpcoes& o, TDataSet& rows);

// The statement and its parameters on a query.
void Prepara(TQuery& q, const ResumoVendasSql::TComando& c);

// "Aplicar custo atual": the lines without cost of the period and the filters take the current
// cost, in one transaction with one CAD_LOG row naming the period and the number of lines.
// Returns the number of lines changed.
int ContaCorrecaoCusto(TDatabase& db, const ResumoVendasSql::TOpcoes& o);
int AplicaCusto(TDatabase& db, const ResumoVendasSql::TOpcoes& o, int usuario);

} // namespace ResumoVendasModelos
