#pragma once
// The browser's small actions with no widget: the queue jobs of "Comprovante", "NFC-e" and
// "Transmitir", the delivery state, the approval, the change of a sale's user, the counters of
// the rental and hotel panels and the clean-up of a line's partial deliveries. The screen
// collects the rows, asks the keypad and shows; these choose and write, every value a parameter.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <vector>

class TDatabase;

namespace PesqVendaRules {

// ---- Queue jobs --------------------------------------------------------------------------------

// A browser row as the jobs read it.
struct TLinhaFila {
    int Referencia = 0;  // REFERENCIA: the sale
    QVariant NfEmissor;  // NF_EMISSOR (null counts as 0)
    QString StatusNota;  // STATUS_NOTA
    QString Transmitida; // NFSE_TRANSMITIDA
    QString Excluido;    // EXCLUIDO
};

// One CAD_FILA row: 'N' receipt, 'E' NFC-e issued and printed (print only with SoImprime), 'Ë'
// NFC-e issued without printing.
struct TJob {
    int Venda = 0;
    QString Tipo;
    bool SoImprime = false;
    bool operator==(const TJob&) const = default;
};

inline const QString kJobRecibo = QStringLiteral("N");
inline const QString kJobNfce = QStringLiteral("E");
inline const QString kJobNfceSemImpressao = QStringLiteral("Ë");

// "Comprovante": a receipt unless the row's NFC-e was issued, then a print-only NFC-e job.
TJob JobComprovante(const TLinhaFila& l);
// "NFC-e": issue and print.
TJob JobNfce(const TLinhaFila& l);
// "Transmitir" over the rows of a multi-row action: the issued or transmitted ones printed only,
// the excluded pending ones skipped, the others issued ('E' for one row, 'Ë' for more).
std::vector<TJob> JobsTransmitir(const std::vector<TLinhaFila>& linhas);

// The register whose queue program runs the jobs: the station's printing register when it is
// set, else its own; none when that text is not a number.
std::optional<int> CaixaFila(const QString& caixaImpressao, const QString& caixaProprio);
// The refusal when the register is not a number.
QString MsgCaixaFilaInvalido(const QString& caixaImpressao, const QString& caixaProprio);

// Every job queued for `caixa` in one transaction: all of them, or none.
void Enfileira(TDatabase& db, const std::vector<TJob>& jobs, int caixa);

// ---- Delivery state and approval ---------------------------------------------------------------

enum class TEntrega { Entregue, Parcial, NaoEntregue, Descartado };
// ENTREGUE as written: "ENTREGUE", "PARCIAL", null, "DESCARTADO".
QVariant ValorEntrega(TEntrega e);
// The delivery state of each sale, in one transaction; the sales changed.
int MarcaEntrega(TDatabase& db, const std::vector<int>& vendas, TEntrega e);

// Who runs an action and who authorised it.
struct TQuemAcao {
    int Usuario = 0;
    int Autorizou = 0; // the keypad's user, else the same
    QDateTime Agora;
};

inline const char* MsgAprovado = "Aprovado com sucesso!";
inline const char* MsgNaoAprovado = "Não Aprovado!";
// VENDA_APROVADO 'S' or 'N' for the sale and one CAD_LOG row, in one transaction.
void Aprova(TDatabase& db, int venda, bool aprovado, const TQuemAcao& q);

// ---- Change of user ----------------------------------------------------------------------------

inline const char* MsgUsuarioAlterado = "Alterado com sucesso!";
struct TTrocaUsuario {
    bool Feito = false;
    QString Recusa; // the lock's message: nothing was written
};
// The sale, its receivables (received ones included) and its cash and bank movements handed to
// `usuario`, with one CAD_LOG row of the old and the new user, in one transaction; refused whole
// when a movement lies inside the cash lock or its account's lock.
TTrocaUsuario TrocaUsuario(TDatabase& db, int venda, int usuario, const TQuemAcao& q);

// The active users for the dialog, by login: code and login.
struct TUsuarioAtivo {
    int Codigo = 0;
    QString Login;
};
std::vector<TUsuarioAtivo> UsuariosAtivos(TDatabase& db);

// ---- Counters ----------------------------------------------------------------------------------

// The overdue counters of the rental mode: dispatched lines (not sales) whose time plus `minutos`
// lies before `agora` and whose driver has not reported back.
struct TAtrasadas {
    int Retiradas = 0;
    int Entregas = 0;
};
QStringList SqlPendencias();
TAtrasadas Atrasadas(TDatabase& db, const QDateTime& agora, int minutos);
// " Caçbs à retirar" and " Caçbs à entregar" after the count as "000".
QString TextoRetiradas(int n);
QString TextoEntregas(int n);

// The apartments (PROD_TIPOITEM "APARTAMENTO") occupied or free.
int ContaApartamentos(TDatabase& db, bool ocupados);
QString TextoConta(int n); // "000"

// The partial deliveries of the line removed when its displayed number has digits; the rows
// removed.
int DesfazControleOS(TDatabase& db, const QString& numeroExibido, int venda, int item);

} // namespace PesqVendaRules
