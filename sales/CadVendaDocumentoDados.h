#pragma once
// The document screen's commands on its datasets: the caches each command gives up, the changes
// of every line (the employee's commissions, a rental's substitution, a quantity), the sale
// number stamped on the instalments and payables or their rows hidden when the document turns
// into an open form, the header's values of the quote switch, the consumer of a new document, the
// save of what the datasets hold, the exclusion and the copy of the shown document, and the
// service invoice's mail. Datasets and the database only: the screen hands over what it shows and
// asks.

#include "sales/CadVendaColeta.h"
#include "sales/CadVendaDatasRules.h"
#include "sales/CadVendaDuplicaRules.h"
#include "sales/CadVendaEstadoRules.h"
#include "sales/CadVendaExclusaoRules.h"
#include "sales/CadVendaLinhasEscrita.h"
#include "sales/CadVendaSalvarRules.h"
#include "sales/SaleDocumentSave.h"
#include "sales/SaleLines.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

class TDataSet;
class TDatabase;
class TQuery;
class TTable;

namespace SaleDocument {
class TLinesDraft;
}

namespace CadVendaDocumento {

// The screen's state beyond the header's row: the company's and the user's from their rows, the
// screens of other areas that are there (`registrada` tells a screen class), the group and
// department lookups the sales screens registered, and the screen's own.
struct TTelaPropria {
    bool ModoCompra = false;    // the main window in purchase mode
    bool OcultaValores = false; // the values hidden by the data module
    bool FormLinha = false;     // the line form handed over
    bool Linhas = false;        // the document has lines
};
CadVendaEstado::TTela Tela(const TDataSet* empresa, const TDataSet* usuario, const TTelaPropria& propria,
                           const std::function<bool(const QString&)>& registrada);

// The screen's caches, in this order, and the commands that give their changes up: "Cancelar",
// "Pesquisar" (a pending change given up) and "Unificar".
enum class TCache {
    ItensCompl,
    Itens,
    Colunas,
    Odonto,
    Removidos,
    Parcelas,
    Pagar,
    Devolucao,
    Transporte,
    Mdfe,
    PgtoNfe,
    Pecas
};
using TCaches = std::array<TDataSet*, 12>;
enum class TComando { Cancelar, Pesquisar, Unificar };
// The caches a command gives up, in its order, by the line of business (the clothing shop's
// removed lines, the laundry's garments) and whether the payment form tab is shown.
std::vector<TCache> Descartes(TComando comando, const QString& ramo, bool abaPagamento);
// Each of those caches' changes discarded on its own.
void Descarta(const TCaches& caches, TComando comando, const QString& ramo, bool abaPagamento);

// The header's edit or new document given up (CadVendaCabecalhoEscrita::Desiste); a give-up that
// fails leaves the header as it is.
void Cancela(TDataSet& header);
// A new document that could not start: the failure in the error file ("NOVA VENDA - " and the
// message in capitals), then the header cancelled as above.
void NovoFalhou(TDataSet& header, const QString& message);
// The shown row read again; a row that cannot be read keeps the values it had.
void Rele(TDataSet& header);
// The customer list opened again on the customer `code`.
void ReabreNoCliente(TQuery& lista, const QVariant& code);

// The lines as shown, first to last, each read by `read` from a column's value where the line
// stands: the cursor is not moved, and a line being edited reads as edited.
using TValorDaLinha = std::function<QVariant(const char* column)>;
template <class T, class Read> std::vector<T> LinhasVistas(const TDataSet& itens, Read read)
{
    std::vector<T> lines;
    if (!itens.Active()) return lines;
    const int count = itens.RecordCount();
    for (int row = 0; row < count; ++row)
        lines.push_back(read(TValorDaLinha([&itens, row](const char* column) {
            return itens.RecordValue(row, itens.FieldByName(QLatin1String(column)));
        })));
    return lines;
}

// A line as the commissions read it.
struct TLinhaComissao {
    QVariant Chave;        // COD_VENDAITEM
    QString Tipo;          // TIPOVENDAITEM
    rtl::Currency Vendido; // VL_VENDIDO
};
TLinhaComissao LinhaComissao(const TValorDaLinha& valor);
// Every line, from the last up, takes the employee and the commission of its kind under the
// employee's percentages (a kind that earns none keeps its commission); no employee clears all
// three.
std::vector<TLinhaAlterada> Comissoes(const std::vector<TLinhaComissao>& linhas, const QVariant& employee,
                                      const QVariantMap& percentuais);
// The same written into the document's lines (the employee's percentages read), without the lines'
// post rules.
void ComissaoDasLinhas(TDatabase& db, TDataSet& itens, SaleDocument::TLinesDraft* linhas, const QVariant& employee);
// The same for the header's employee (COD_FUNCIONARIO), with the screen busy meanwhile.
void ComissaoDasLinhas(TDatabase& db, TDataSet& itens, SaleDocument::TLinesDraft* linhas, const TDataSet& header,
                       bool& busy);

// The number proposed for a sale written: a new document loses its quote number, the number (when
// there is one) goes on the header, and the header's number on its money rows (the instalments by
// PARCELA, the payables by NR_PARCELA, their status cleared; a partly received instalment is left
// alone).
void AplicaSequencia(TDataSet& header, TDataSet* parcelas, TDataSet* pagar, const QVariant& nf);
// The sale number proposed while the header is edited (see CadVendaNumbers::Sequencia), from the
// header, the company's blocked range, whether the number was typed and the typed number when its
// edit was entered, applied as above; `proximo` is the proposal the screen keeps, updated with it.
// A closed header takes none.
void Sequencia(TDatabase& db, TDataSet& header, TDataSet* parcelas, TDataSet* pagar, const TDataSet* empresa,
               bool digitado, const QString& aoEntrar, QString& proximo);
// The document its switch between sale and open form starts from (see
// CadVendaDatasRules::TDocumento::FromRows) at this moment, a proposed quote number drawn from the
// database when asked; the rest is the screen's to fill.
CadVendaDatasRules::TDocumento Datas(TDatabase& db, const TDataSet& header, const TDataSet* empresa,
                                     const TDataSet* usuario);
// A document turned into an open form: the columns of its opening, its rows hidden (a partly
// received or hidden instalment stays as it is), then its numbers.
void AplicaAbertura(TDataSet& header, TDataSet* parcelas, TDataSet* pagar, const SaleDocumentHeader::TOpening& a);
// A sale's instalments show all but the partly received ones and carry its number.
void CarimbaFechamento(const TDataSet& header, TDataSet* parcelas);

// A line as the rental's substitution reads it.
struct TLinhaVendida {
    QVariant Chave; // COD_VENDAITEM
    double Vendido; // VL_VENDIDO
};
TLinhaVendida LinhaVendida(const TValorDaLinha& valor);
// A rental in stay mode: every line, from the last up, takes the substitution of the kind (a quote's
// or a sale's, see CadVendaItemDados::SubstituicaoLocacao).
std::vector<TLinhaAlterada> SubstituicoesLocacao(const std::vector<TLinhaVendida>& linhas, bool aberto);

// The quote switch on the header being edited: a sale takes the moment as its date, a rental in
// stay mode gives its lines the substitution of the kind (with the lines' post rules); a new
// document's number edit follows the kind (the columns written around the edit's change of
// column), none for another.
std::optional<CadVendaSalvar::TCampoNumero> TrocaOrcamento(TDataSet& header, TDataSet* itens,
                                                           SaleDocument::TLinesDraft* linhas, bool locacaoEstadia,
                                                           int anterior, const QDateTime& agora);

// "Altera Quantidade" on a line: the columns the change gives it, in their order (QTDE_BAIXAR only
// when the line takes a share of its own).
TLinhaAlterada QuantidadeAlterada(const QVariant& chave, const SaleLines::TQuantityChanged& c);

// The consumer as a new document's customer: its code on the header, the customer list on it
// (without the list's after-scroll); its name, for the customer edit.
QString Consumidor(TDatabase& db, TDataSet& header, TQuery& lista, int consumidor);
// The same with the screen busy: its events leave the change alone.
QString Consumidor(TDatabase& db, TDataSet& header, TQuery& lista, int consumidor, bool& busy);

// One try of the save on the screen's datasets. While it lasts the details follow no master and
// the header is held in its cache, so that a failed save leaves every change to be saved again
// (the header's in the document's draft, handed over with no post); the header leaves its cache
// once a try commits.
class TTentativa {
public:
    TTentativa(TDataSet& header, std::initializer_list<TTable*> details);
    TTentativa(const TTentativa&) = delete;
    TTentativa& operator=(const TTentativa&) = delete;
    ~TTentativa() { DevolveDigitado(); }
    // The header made ready for the save, with no post of it. `aoGravar`, the screen's work on the
    // header before it is stored (written through CadVendaCabecalhoEscrita), runs first with the
    // number marked as typed (`digitado` "S", which that work reads), so that it draws none: the
    // save draws it. Then, with `busy` set, what the header's edit holds goes to the document's
    // draft and the edit ends: an altered header's changed columns are written to the document
    // and shown; a new header's row is shown as added, and the draft takes its columns holding a
    // value, as the header's post gave them. A header in browse has its values in the draft
    // already. A required column left empty refuses the header as its post did, still in its
    // edit. A header bound to no document (a bare dataset) is posted into its cache instead,
    // without its after-scroll and after-post. The mark goes back to what it was when this
    // fails, when the try fails (Falhou), once it is over (Religa) and when it ends otherwise.
    void EntregaCabecalho(QString& digitado, const std::function<void()>& aoGravar, bool& busy);
    // The save failed: the number's mark back, the header back in edit with its changes, the
    // details following it again, the whole text in the error file; the messages to show one after
    // the other.
    QStringList Falhou(const SaleDocumentSave::TResult& saved);
    // The save committed: the rows forget their changes and show what was stored (see
    // CadVendaColeta::Confirma), the document's edit of the header ends, and the header leaves its
    // cache, also one an earlier failed try left it in.
    void Gravou(const std::vector<TDataSet*>& written, std::initializer_list<TDataSet*> money,
                const QList<QPair<QString, QVariant>>& stored, bool saida, std::initializer_list<TQuery*> refresh);
    // The details following the header again (also when the try ends), then the number's mark
    // back.
    void Religa();

private:
    void DevolveDigitado();
    void Entrega(bool& busy);
    TDataSet& header_;
    CadVendaColeta::TDesligados links_;
    QString* digitado_ = nullptr; // the mark set by the post, until it goes back
    QString digitadoAntes_;
};

// The document as the datasets hold it (its money rows, header and details, each cache as it
// stands) saved in one transaction with the answers of the checks: the save's result and the
// details whose changes went in. The money rows' edits are posted first, with the header's
// customer.
struct TGravado {
    SaleDocumentSave::TResult Resultado;
    std::vector<TDataSet*> Escritos;
};
TGravado Grava(TDatabase& db, const TDataSet& header, TDataSet* parcelas, TDataSet* pagar,
               const CadVendaColeta::TDetalhes& detalhes, SaleDocumentSave::TDocument& in,
               const SaleDocumentSave::TAnswers& respostas);

// What a save step that acts leaves for the save's answers: the customer the list stands on to be
// flagged (MarcaCliente), the header's customer and the step's amount as a return paid as credit
// (Credito); any other step leaves them alone.
void AnotaPasso(CadVendaSalvar::TPasso passo, const CadVendaSalvar::TDecisao& d, const TDataSet& header,
                const TDataSet& lista, SaleDocumentSave::TChecks& checks);

// A stored sale's alteration begins: the received mark of the instalment shown (empty without
// instalments), which its save compares (BaixasDaAlteracao); the lines stand on their last.
QString BaseDaAlteracao(TDataSet* parcelas, TDataSet* itens);

// An altered sale before its save (see CadVendaColeta::Alterada): a total that moved leaves its old
// cash rows pending and becomes `totalBase`; true when rows are pending and the sale has cash, bank
// or cheque rows, which the save then deletes.
bool BaixasDaAlteracao(TDatabase& db, TDataSet* parcelas, TDataSet* itens, const TDataSet& header,
                       const QString& recebidaBase, rtl::Currency& totalBase, bool& pendentes);

// The check-in handing a stay over (SalesScreens::CheckinStay) learns the stored document's key;
// nothing while none is handed over.
void EstadiaGravada(const TDataSet& header);

// The shown document has a receipt paid up to tomorrow's date (`hoje` + 1, that moment included).
bool RecebidoAteAmanha(TDatabase& db, const TDataSet& header, const QDate& hoje);

// "F3 - Alterar" on a sale with receipts: the question, then the supervisor's password, asked in
// turn and stopping at the first refusal. `AntesDePerguntar` runs before the question (the screen
// starts its tab timer there, which may fire while the dialog is open). Nothing is asked unless
// `verRecebimentos` and a receipt is paid up to tomorrow.
struct TPerguntasAlteracao {
    std::function<void()> AntesDePerguntar;
    std::function<bool(const QString&)> Confirma; // "Sim"
    std::function<bool()> Autoriza;               // the supervisor's password granted
};
enum class TRespostaAlteracao { Altera, Desistiu, SenhaRecusada };
TRespostaAlteracao PerguntaAlteracao(TDatabase& db, const TDataSet& header, bool verRecebimentos, const QDate& hoje,
                                     const TPerguntasAlteracao& p);
// The shown document read again before it is excluded: its kind as it stands now or,
// when another station removed or replaced it meanwhile, none and the text that tells it; and its
// number as it was shown.
struct TRelido {
    std::optional<CadVendaExclusaoRules::TKind> Tipo;
    QString Sumiu;
    int Numero = 0;
};
TRelido ReleParaExcluir(TDataSet& header, const TDataSet* empresa);
// The shown document excluded in its one transaction: empty, or the cause of a failure (then
// nothing changed).
QString Exclui(TDatabase& db, const TDataSet& header, const TDataSet* empresa,
               const CadVendaExclusaoRules::TExcluding& by);
// The same with the screen busy and excluding meanwhile; once it committed, the header is read
// again, still excluding.
QString Exclui(TDatabase& db, TDataSet& header, const TDataSet* empresa, const CadVendaExclusaoRules::TExcluding& by,
               bool& ocupado, bool& excluindo);

// The copy of the shown document (or, `devolver`, its return to the supplier) in its one
// transaction, under the company's row and by the user: the new document's key or, when it
// failed, none and the text to show (a stock failure is written to the error file as well).
struct TCopia {
    std::optional<int> NotaFiscal;
    QString Falha;
};
TCopia Duplica(TDatabase& db, const TDataSet& header, const TDataSet* empresa, bool devolver, int usuario);

// The imported supplier XML (none: empty) renamed in its own folder, and forgotten.
void MarcaImportado(QString& xml);

// The service invoice mailed to `to` from the installation's account, with the subject and text
// of the working folder's fiscal settings; a failed send is not the invoice's, and is left.
using TEnviaNfse = std::function<void(const QString& to, const QString& subject, const QStringList& message)>;
void EnviaNfse(const QString& to, const QString& workingFolder, const TEnviaNfse& send);
// The invoice's PDF to open: the file, when it stands inside the NFS-e folder of the data root;
// else empty.
QString PdfNfse(const QString& pdfFile);

} // namespace CadVendaDocumento
