#pragma once
// The document screen's commands worked out on plain values: the steps the screen runs when it
// is shown in one of its start modes and the header values they write, what "F3 - Alterar" starts
// with, and what the search and the receivables or payables console are asked for. The screen runs
// each step with its own controls.

#include "platform/rtl/Currency.h"
#include "sales/CadVendaCampos.h"
#include "sales/SaleCheckinStay.h"
#include "sales/SaleDocumentHeader.h"
#include "sales/SalesScreens.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <utility>
#include <vector>

class TDataSet;

namespace CadVendaComandos {

// ---- Showing the screen ---------------------------------------------------------------------------
struct TModos {
    bool PodeIncluir = false;      // the user may include (or is restricted, or the program sells only)
    bool VendaRapida = false;      // the quick sale's hand-over
    bool Reserva = false;          // a reservation handed over
    bool CheckIn = false;          // a check-in handed over
    bool CheckInCombinado = false; // a check-in combined with the stay just saved
};

enum class TInicio {
    Novo,           // "F2 - Novo" clicked
    Consumidor,     // the consumer as the customer
    Datas,          // the dates handed over
    Reserva,        // the reservation's header values
    FocoGrade,      // the line grid focused
    CheckInCliente, // the check-in's customer and guests
    ModoCheckIn,    // the main window back in check-in mode
    Item,           // the line form
    Desconto,       // a discount given is spread again
    ZeraCheckIn,    // the combined check-in's value and mark go
    Salvar,         // "F4 - Salvar" clicked when enabled
};

// The steps in order; none when the user may not include.
std::vector<TInicio> Inicio(const TModos& m);

// ---- "F3 - Alterar" -------------------------------------------------------------------------------
struct TAlterarIn {
    // The header's columns (trimmed).
    QString BoOrcamento, EntradaSaida, StatusNota, Cliente, Identificacao;
    double TotalLiquido = 0, VlDevolvido = 0, TotRecParcial = 0;
    QString Ramo, Consumidor;      // EMPRESA_RAMOATIVIDADE and EMPRESA_COD_CONSUMIDOR
    bool Supervisor = false;       // the user's SUPERVISOR
    bool Parcelas = false;         // the document has instalments
    bool ControlaComissao = false; // EMPRESA_CONTROLA_COMISSAO
    bool Encerrando = false;       // the check-out hand-over of the sales browser or a stay
    QDate Hoje;
    // The header's columns, and the company's and the user's settings above.
    static TAlterarIn FromRow(const TDataSet& header, const TDataSet* empresa = nullptr,
                              const TDataSet* usuario = nullptr);
};
struct TAlterar {
    // A saved sale (or a clothing shop's conditional): its receipts are checked and its payment
    // base kept; else an open document whose payment form is lost only when the total moves.
    bool Salvo = false;
    bool VerRecebimentos = false; // a sale with instalments altered by a non-supervisor
    rtl::Currency TotalBase;
    bool SemCadastro = false;                    // the walk-in's name shown in the customer edit
    SaleDocumentHeader::THeaderChange Correcoes; // written once the header is in edit
    bool Numero = false;                         // the number edit open (an open document)
    bool Funcionario = false, Frete = false;
    bool Encerra = false; // the check-out: the "Receber" page and the values below
    SaleDocumentHeader::THeaderChange Encerramento;
    bool GeraParcelas = false; // the hotel's instalments generated at once
};
TAlterar Alterar(const TAlterarIn& in);
// The question before a sale with receipts is altered.
QString AlterarRecebida();

// ---- "Pesquisar" and "Receber" --------------------------------------------------------------------
// The question before a pending change is given up.
QString SairSemSalvar(bool inserindo);
// Whether the search asks before giving up the header being edited: a document with a total and a
// customer typed; an empty one is given up quietly.
bool PerguntaAoPesquisar(bool editando, double totalLiquido, const QString& clienteDigitado);
// What the screen does once the sales browser it opened closed: a rental's browser goes on alone
// (`Esconde`); a picked document gets its direction checked (`Direcao`); a screen opened only to
// search closes when nothing was picked (`Fecha`), unless the "Receber" page was asked; then, if
// the customer edit is open, that page (`AbaReceber`) or the customer takes the focus.
struct TAposPesquisa {
    bool Esconde = false, Direcao = false, Fecha = false, AbaReceber = false;
};
TAposPesquisa AposPesquisa(bool locacao, bool escolhido, bool pesquisarAoMostrar, bool abaReceber);
// The sales browser's request; in stay or rental mode it lists the open documents.
SalesScreens::TBrowserRequest Pesquisa(bool estadia, bool locacao);
// The console's request: the payables of a purchase (`pagar`) by its entry number, else the
// receivables of the sale's number and customer (empty: any).
SalesScreens::TConsoleRequest Console(bool pagar, const QString& nfEntrada, const QString& nf, const QString& cliente);

// ---- Closing the screen ----------------------------------------------------------------------------
struct TFecharIn {
    QString Ramo;                   // EMPRESA_RAMOATIVIDADE
    bool Locacao = false;           // the main window's rental mode
    bool VoltarAoNavegador = false; // the document was opened from the sales browser
    QString ModoNavegador;          // the browser request's mode text
};
struct TFechar {
    bool SoNavegador = false; // the hotel: back to its browser, nothing asked
    bool Navegador = false;   // the skips' document back to the sales browser it came from
    bool Reservas = false;    // a reservation's document, in rental mode, back to the reservations
};
TFechar Fechar(const TFecharIn& in);

// What the header steps write: the consumer, the dates handed over, the reservation, the check-in.
struct TValoresInicio {
    QString Consumidor;                    // EMPRESA_COD_CONSUMIDOR
    double DataVenda = 0, DataEntrada = 0; // handed over with the document; 0: none
    bool Reserva = false;                  // a reservation is handed over
    int ReservaCliente = 0, ReservaUsuario = 0;
    QString ReservaObservacao;
    QDateTime ReservaData;
    bool CheckIn = false; // a check-in's stay is handed over
    int CheckInCliente = 0;
    QString Hospedes;   // the guests' names, the observation of a hotel's stay
    bool Hotel = false; // the business notes a check-in's guests (NotesGuests)
    // The company's consumer and line of business, the stay handed over; the rest is the screen's.
    static TValoresInicio FromRows(const TDataSet* empresa, const SalesScreens::TCheckinStay& stay);
};
// The header columns a step writes; none for the other steps.
SaleDocumentHeader::THeaderChange CamposInicio(TInicio step, const TValoresInicio& v);

} // namespace CadVendaComandos
