#pragma once
// "Temporizador": the children's play area. Each entry is a child booked for minutes ("HORA") or
// days ("DIÁRIA") at an agreed price; the list shows the entries not ended with the time used and
// the amount due so far, and lets the operator start, pause, restart, extend, prepay, end and
// delete them. Ending or prepaying hands an amount and a text back to the point of sale.

#include "platform/rtl/Currency.h"
#include "platform/vcl/Forms.h"
#include "pos/cadTemporizadorRules.h"

#include <QString>

#include <functional>
#include <vector>

class QRect;

namespace cadTemporizadorHooks {
// Prints the identification ticket on the station's receipt printer (unless a test replaces it);
// raises on failure.
std::function<void(const print::TReceipt& ticket)>& PrintTicket();
} // namespace cadTemporizadorHooks

class TcadTemporizadorF : public TForm {
public:
    explicit TcadTemporizadorF(QWidget* owner, TDatabase* db = nullptr);
    ~TcadTemporizadorF() override;

    // ---- Results (read after the modal show) ---------------------------------------------
    rtl::Currency ChargeAmount;
    QString ChargeText;

    TQuery* tbTemporizador;
    TDataSource* dsTemporizador;
    TDBGrid* DBGrid1;
    TPanel* Panel1; // right: total and buttons
    TLabel* Label1; // "Total R$"
    TLabel* lblTotal;
    TButton *btnIniciar, *btnPausar, *btnReiniciar, *btnExcluir, *btnNovo, *btnTempo, *btnEncerrar, *btnReceber;
    TPanel* pnlNovo; // the new-entry panel
    TEdit *edtTelefone, *edtCrianca, *edtIdade, *edtResponsavel, *edtParentesco, *edtTempo, *edtValor;
    TComboBox* cbTipo; // "HORA", "DIÁRIA"
    TLabel *lblTempo, *lblMin, *lblValor, *lblDataInicial, *lblDias, *lblDataFinal, *lblVlrTotal;
    TEdit *edtDataInicial, *edtDias, *edtDataFinal, *edtVlrTotal;
    TButton *btnSalvar, *btnCancelar;
    TTimer* Timer1; // one-second repaint

    void FormShow(TObject* Sender);
    void FormResize(TObject* Sender);
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void Timer1Timer(TObject* Sender);
    void btnNovoClick(TObject* Sender);
    void btnCancelarClick(TObject* Sender);
    void cbTipoChange(TObject* Sender);
    void edtDiasExit(TObject* Sender);
    void edtTelefoneExit(TObject* Sender);
    void btnSalvarClick(TObject* Sender);
    void btnIniciarClick(TObject* Sender);
    void btnReiniciarClick(TObject* Sender);
    void btnPausarClick(TObject* Sender);
    void btnTempoClick(TObject* Sender);
    void btnEncerrarClick(TObject* Sender);
    void btnReceberClick(TObject* Sender);
    void btnExcluirClick(TObject* Sender);
    void soma();
    void Imprime();
    void AtualizaBotoes();

    // The current row as the computations see it.
    cadTemporizadorRules::TEntry CurrentEntry() const;
    // The texts of the drawn columns for the current row.
    QString ProgressoText() const;

private:
    void CreateComponents();
    void Wire();
    void Reopen(const QVariant& key = QVariant());
    int CurrentKey() const;
    bool Empty() const;
    void Update(const QString& assignments, const QVariantList& values);
    bool AskStart(rtl::TDateTime& start);
    void PrintAfterStore();
    void DrawCell(const QRect& rect, TColumn* column);
    TDatabase* db_;
};

namespace cadTemporizador {
// Registers the screen with the main window (the point of sale's timer button of a play-area
// company) and hands its charge to the point of sale.
void RegisterScreens();
} // namespace cadTemporizador
