#pragma once
// The merge of sale documents into one: the merge code of an opening, the statements of the two
// lists, the selection marks and the write of the merged document (lines grouped by product,
// description, line type, unit, CSOSN and CFOP, the header the sale totals' rule over them, and the
// sources' marks) in one transaction. The whole merge state lives in VENDA.COD_UNIFICANDO and VENDA.COD_UNIFICA.

#include "platform/rtl/Currency.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

class TDatabase;

namespace UnificarNotas {

// The merge code and the customer an opening starts with: an unfinished selection is resumed
// (Cliente its customer), else the next code after the last merge (Cliente -1).
struct TAbertura {
    int Codigo = 1;
    int Cliente = -1;
};
TAbertura Abertura(TDatabase& db);

// The sort column of a list from a column title's field; only the lists' own columns.
QString ColunaOrdem(const QString& field);

struct TFiltro {
    int Cliente = -1;     // ClienteFiltro
    QString NfCupom;      // "NF / Cupom:"
    QString Data1, Data2; // "Período:" texts
    QString Ordem;        // field of the sort column
};
// The upper list's statement; the values of its parameters go to params by name.
QString SqlLista(const TFiltro& f, QVariantMap& params);
// The lower list's statement over :pCodigo.
QString SqlSelecionados(const QString& ordem);

struct TTotais {
    int Quantidade = 0;
    rtl::Currency Total{};
};
// "Qtde:" and "Total:" of the selection (documents with a transmitted NF-e left out).
TTotais Totais(TDatabase& db, int codigo);

// Marks the documents with a merge code (null frees them; -1 is "Não Unificar").
void Marca(TDatabase& db, const QList<int>& notas, const QVariant& codigo);

struct TUnificacao {
    int Codigo = 0;   // CodigoUnificacao
    int Cliente = -1; // ClienteNota
    int UsuarioCodigo = 0;
    QString UsuarioLogin;
};
// The message of a merge without a document to merge.
inline const QString kNadaSelecionado = QStringLiteral("Nenhuma nota selecionada para unificar!");
// Writes the merged document, its lines and the sources' marks in one transaction and returns the
// new document's key. Raises kNadaSelecionado when the selection holds no document to merge, and
// the database's message on a failure; then nothing is written.
int Unifica(TDatabase& db, const TUnificacao& u);

// The CST of a merged line: the digits of the tax table's CSOSN, "500" when it has none.
QString CstDoGrupo(const QVariant& csosn);
// The unit price of a group: its gross value over its quantity, 0 for a quantity of 0.
double ValorUnitario(double vlBruto, double qtde);

} // namespace UnificarNotas
