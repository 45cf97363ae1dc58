#pragma once
// The payables console's writes on a payment: the deletion of instalments and the undo of their
// payment. Each run checks every selected row first (a row changed by another station, the
// payment chain, one cash per user), then writes everything in one transaction: cheques, cash and
// bank movements, the creditor's credit, the instalments and the remainders. Reads no widget and
// asks nothing; a refusal or a fault leaves every row as it was and raises rtl::Exception.

#include "platform/rtl/DateUtils.h"

#include <QList>
#include <QString>
#include <QStringList>

class TDatabase;

namespace PagarDesfazerRules {

// A row as the listing showed it; a row that no longer reads so was changed by another station.
struct TLinha {
    int Chave = 0;      // CD_CONTASPAGAR
    int PgtoCodigo = 0; // 0 when open
    bool Paga = false, Excluida = false;
};

struct TOperador {
    int Usuario = 0;   // the logged user
    int Autorizou = 0; // the keypad's user, else the logged user
    rtl::TDateTime Agora = 0;
};

inline const QString kExcluido = QStringLiteral("Excluído com sucesso!");
inline const QString kNenhumaExcluida = QStringLiteral("Nenhuma conta excluída!");
inline const QString kDesfeitos = QStringLiteral("Pagamento(s) desfeitos com sucesso!");
inline const QString kDesfeitoComRestante = QStringLiteral("Este pagamento mais uma parcela restante foi desfeita!");

// "Existe uma baixa parcial. Favor desfazer a parcela n/m desta conta!"
QString PartialMessage(int parcela, int total);

// EMPRESA.CAIXAPORUSUARIO = 'S': each user has a cash of their own.
bool CashPerUser(TDatabase& db);

// The undo's owner check: the login of who paid the first selected row with a payment, when the
// company keeps one cash per user and that is not `usuario`; empty when the undo needs no supervisor.
QString UndoOwner(TDatabase& db, const QList<TLinha>& rows, int usuario);

struct TResultado {
    int Linhas = 0;        // instalments deleted, or payments undone
    bool Restante = false; // an open remainder was deleted with its payment
    QStringList Avisos;    // rows left out, credit moved: shown after the write
    QString Mensagem;      // the closing message
};

// "&Excluir": rows already deleted are left alone, rows paid by another user in a company with one
// cash per user are left out with their message.
TResultado Delete(TDatabase& db, const QList<TLinha>& rows, const TOperador& op);

// "&Desfazer Pagamento": every instalment of each selected row's payment is open again, the open
// remainders of its origin are deleted; a payment with a later payment of its origin still
// settled is refused with the partial-payment message.
TResultado Undo(TDatabase& db, const QList<TLinha>& rows, const TOperador& op);

// Gives back what the payments of these instalments did to their creditors' credit (the credit
// used comes back, the change left as credit goes), once: the instalments are marked, and the
// next settlement clears the mark. Runs inside the caller's transaction; returns the messages.
QStringList ReverseCredit(TDatabase& db, const QList<int>& chaves);

} // namespace PagarDesfazerRules
