#pragma once
// Production entries and the stock they move. An entry and its stock change are written in one
// transaction; a changed entry first takes back what the stored entry did to its own product.

#include "platform/rtl/DateUtils.h"

#include <QString>
#include <QVariantList>

#include <utility>

class TDatabase;
class TQuery;

namespace cadProducaoRules {

inline const QString kTelaProducao = QStringLiteral("Controle de Produção");
inline const QStringList& Meses()
{
    static const QStringList m{QStringLiteral("TODOS"),    QStringLiteral("JANEIRO"), QStringLiteral("FEVEREIRO"),
                               QStringLiteral("MARÇO"),    QStringLiteral("ABRIL"),   QStringLiteral("MAIO"),
                               QStringLiteral("JUNHO"),    QStringLiteral("JULHO"),   QStringLiteral("AGOSTO"),
                               QStringLiteral("SETEMBRO"), QStringLiteral("OUTUBRO"), QStringLiteral("NOVEMBRO"),
                               QStringLiteral("DEZEMBRO")};
    return m;
}

// The period of a month (1-12) of a year, or the whole year for month 0 ("TODOS"), inclusive.
std::pair<rtl::TDateTime, rtl::TDateTime> Periodo(int month, int year);
// A period field's text: "DD/MM/YY".
QString PeriodoTexto(rtl::TDateTime d);

struct TEntry {
    rtl::TDateTime Data = 0;
    double Qtde = 0;
    int Produto = -1;
    bool SemMov = false;
};
// Inserts a new entry with a key from the generator; returns the key.
int Inserir(TDatabase* db, const TEntry& e, int userCode);
// Rewrites the entry by its key.
void Alterar(TDatabase* db, int key, const TEntry& e, int userCode);
// Deletes the entry and takes back its stock.
void Excluir(TDatabase* db, int key, int userCode);

struct TListOptions {
    rtl::TDateTime Inicio = 0, Fim = 0;
    int Produto = -1;     // -1: every product
    bool Agrupar = false; // "Agrupar dia / produto"
    bool PorData = false; // " Agrupar por " "Por Data"
};
void MontarLista(TQuery& q, const TListOptions& o);
double Total(TDatabase* db, const TListOptions& o);

} // namespace cadProducaoRules
