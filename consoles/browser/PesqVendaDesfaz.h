#pragma once
// The undo of a sale's closing from the browser, with no widget: "Desfazer Fechamento" and
// "(NOVO) Voltar como mesa". One transaction each: the sale reopened through the sale document,
// its money rows excluded (marked) through finance/MoneyRows, one CAD_LOG row. The screen asks the
// question and the keypad first and hands the authorising user in.

#include <QDateTime>
#include <QString>

class TDatabase;

namespace PesqVendaDesfaz {

struct TQuem {
    int Usuario = 0;   // who runs the action
    int Autorizou = 0; // who authorised it (the keypad's user, else the same)
    QDateTime Agora;
};

struct TResultado {
    bool Feito = false;
    QString Recusa; // the lock's message when refused (nothing changed)
};

inline const char* PerguntaFechamento = "Tem certeza que deseja desfazer o fechamento?";
inline const char* PerguntaMesa = "Tem certeza que deseja voltar como mesa?";
inline const char* MsgSucessoMesa = "Operação realizada com sucesso!";
// The right that lets a user undo received money without the keypad.
inline const char* Direito = "EXCLUIR_RECEBER";

// Every receivable, cash and bank row of the sale excluded, its cheques removed, the sale open.
TResultado DesfazFechamento(TDatabase& db, int venda, const TQuem& q);
// The sale back to an open table bill: only its last receivable and the cash and bank rows of
// that receipt excluded; a sale without receivables is only reopened.
TResultado VoltaComoMesa(TDatabase& db, int venda, const TQuem& q);

// ---- Stays and parking entries ---------------------------------------------------------------

inline const char* PerguntaCheckoutUm = "Tem certeza que deseja desfazer checkout do registro selecionado?";
// "... dos \r" + n + " registros selecionados?"
QString PerguntaCheckout(int registros);
inline const char* PerguntaConfirmacao = "Tem certeza que deseja desfazer confirmação?";

// "Desfazer Checkout" of a hotel stay: the stay reopened, the cash and bank movements of its
// unsettled receivables and those receivables excluded (never deleted), one CAD_LOG row; refused
// whole inside a locked period.
TResultado DesfazCheckoutHotel(TDatabase& db, int venda, const TQuem& q);
// "Desfazer Checkout" of a parking entry: reopened, only its latest receivable and its latest cash
// movement excluded.
TResultado DesfazCheckoutEstacionamento(TDatabase& db, int venda, const TQuem& q);

// "Trocar Cliente": the sale and its CAIXA, CAIXA_BANCO and RECEBER rows handed to `cliente`, one
// CAD_LOG row with the old and the new customer; refused whole inside a locked period.
inline const char* TituloTrocaCliente = "TROCAR CLIENTE";
QString PerguntaTrocaCliente(const QString& antigo, const QString& novo);
TResultado TrocaCliente(TDatabase& db, int venda, int cliente, const TQuem& q);

} // namespace PesqVendaDesfaz
