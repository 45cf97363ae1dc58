#pragma once
// The chart of accounts (CAD_PLANOCONTAS): the search of analytic accounts, the synthetic
// ancestors of an account, the tree of the accounting view with its folded search, and the
// import of the chart from its tab-separated text file.
//
// The import keeps the codes: an account already in the chart keeps its PLANOCONTAS_CODIGO and
// takes the file's values, a new one takes the next code, and an account missing from the file
// is retired (end date = the import date) instead of deleted, so that payables and cash and bank
// movements keep pointing at the account they were posted to. It is all one transaction: a
// failure leaves the chart as it was.

#include "platform/rtl/DateUtils.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class TDatabase;
class TQuery;

namespace PlanoContasRules {

// Accents and quote marks folded: "àâêôûãõáéíóúçüÀÂÊÔÛÃÕÁÉÍÓÚÇÜ" to their plain letters, "ºª'´\"^~"
// to blanks; every other character stays.
QString RemoveAcento(const QString& s);
// Field `n` (from 1) of a tab-separated line; empty when the line has fewer fields.
QString CopiaCampo(const QString& line, int n);
// How many times `c` occurs in `s`, letters compared without case.
int CountChar(const QString& s, QChar c);
// The level of an account: the "." count of its trimmed number.
int Level(const QString& plano);

// ---- Modo Sistema -------------------------------------------------------------------------------
// Opens the analytic accounts whose description or guidance holds `text`, or whose description
// does with the accents folded by the database (the text is upper-cased).
void OpenAnalytic(TQuery& q, const QString& text);
// Every proper non-empty prefix of the account number, longest first.
QStringList Prefixes(const QString& plano);
// Opens the synthetic accounts whose number is a proper prefix of `plano` (none for a one-character
// number).
void OpenAncestors(TQuery& q, const QString& plano);

// ---- Modo Contábil ------------------------------------------------------------------------------
struct TConta {
    int Codigo = 0;
    QString Plano, Descricao, Tipo;
};
// The accounts in force, ordered by number.
QList<TConta> ReadChart(TDatabase& db);
struct TNo {
    QString Texto;
    int Pai = -1; // index of the parent node in the list, -1 on top
};
// The nodes of the tree in reading order: synthetic accounts of level 0 on top and of levels 1 to 4
// under the last synthetic account of the level above; analytic accounts of levels 1 to 5 under the
// last synthetic account of the level above (on top while there is none), of level 6 on top.
QList<TNo> BuildTree(const QList<TConta>& contas);
// The first node after `after` whose folded text holds the folded `text`; -1 when none.
int FindNode(const QList<TNo>& nos, int after, const QString& text);

// ---- Import -------------------------------------------------------------------------------------
QString ImportFileName(); // the file's Windows name
struct TImportacao {
    bool Ok = false;
    QString Mensagem; // "Importação efetuada com sucesso!" or "Falha na importação, linha n: reason"
    int Novas = 0, Alteradas = 0, Retiradas = 0;
};
// Imports `path` (a local name; Windows-1252 text). `progress(position, maximum)` after each line.
TImportacao Import(TDatabase& db, const QString& path, rtl::TDateTime today,
                   const std::function<void(int, int)>& progress = {});

} // namespace PlanoContasRules
