#pragma once
// The tab "Receber" of the document screen: the payment form and plan of the document, "&Gerar
// Parcelas" (the refusals, the rows of a sale or a purchase, the weekend questions, the blocked
// customer and the credit check), the manual changes of due dates and values, and what every
// insert and post of a receivable or payable row does. Every row is held by the document's draft
// until the document is saved, card rows included, so that a refusal leaves nothing stored; the
// datasets only show them.
//
// The view edits the document's header (its payment columns) and its money rows; it asks the
// screen only what lies outside the tab (see THost).

#include "platform/rtl/Currency.h"
#include "sales/CadVendaDetalhesEscrita.h"
#include "sales/CadVendaLeituras.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <functional>

class QObject;
class TButton;
class TComboBox;
class TControl;
class TDBCheckBox;
class TDBEdit;
class TDBGrid;
class TDataSet;
class TDataSource;
class TDatabase;
class TField;
class TLabel;
class TPanel;
class TRadioButton;
class TTabSheet;
class TTable;

namespace CadVendaParcelas {

// The tab's widgets: its own form file's, and those of the screen's file it lays out.
struct TUi {
    TDBEdit* edtNrParcelas = nullptr;         // NR_PARCELAS "Nº de Parcelas:"
    TDBEdit* edtVlEntrada = nullptr;          // VL_ENTRADA "Valor  Entrada:"
    TDBCheckBox* chkPrimeiraAVista = nullptr; // VENDA_ENTRADA_AVISTA "1ª à vista:"
    TDBEdit* edtDiasVencimento = nullptr;     // DIAS_VENCIMENTO "Dias p/ Vencim.:"
    TDBEdit* edtDt1Vencimento = nullptr;      // DT_1VENCIMENTO "1º Vencimento:"
    TDBCheckBox* chkBoleto = nullptr;         // BOLETO "Emitido boleto pelo banco:"
    TDBCheckBox* chkDeposito = nullptr;       // DEPOSITO (hidden)
    TLabel* lblValorParcela = nullptr;        // "Valor da Parcela: " under financing
    TButton* btnSalvarAlteracoes = nullptr;   // "&Salvar Alterações"
    TButton* btnCancelarAlteracoes = nullptr; // "&Cancelar Alterações"
    // The plan's edits beside their labels, in their order.
    TControl* edtsParcelas[5] = {};
    TLabel* lblParcelas[5] = {};
    TComboBox* cbFormaPagamento = nullptr;
    TDBEdit* edtFormaPgto = nullptr; // FORMAPGTO_CODIGO (payment-forms lookup)
    TLabel* lblFormaPgto = nullptr;
    TRadioButton* rbFixas = nullptr;
    TRadioButton* rbOutras = nullptr;
    TDBGrid* gridParcelas = nullptr;
    TDBGrid* gridPagar = nullptr;
    TPanel* pnlParcelasAlterar = nullptr;
    TLabel* lblValorVenda = nullptr;
    TLabel* lblJurosParcelas = nullptr;
    TLabel* lblValorLiquido = nullptr;
    TLabel* lblSomaParcelas = nullptr;
    TButton* btnAlterarVencValores = nullptr;
    TButton* btnGerarParcelas = nullptr;
    TButton* btnCalcularAntecipacao = nullptr;
    TPanel* pnlPagarLateral = nullptr;

    // Loads the tab's form file into `page` for `owner` and finds the widgets by name.
    void Setup(QObject* owner, TTabSheet* page);
};

// The plan's state, which the document's load and save also reset and read.
struct TEstado {
    CadVendaLeituras::TPlano Plano; // the chosen payment plan (code -1 = none)
    bool EntradaExigida = false;    // the chosen plan's entry requirement, cleared once checked
    bool Gerando = false;           // the rows' after-post balancing is off while generating
    int Geradas = 0;                // rows the last generation made
    bool EmAlteracao = false;       // "Alterar Venc/Valores" is on
    rtl::Currency Limite;           // the customer's monthly limit
};

// What the tab asks of the screen around it.
struct THost {
    std::function<bool()> Editando;  // the header is being edited
    std::function<bool()> Alterando; // a saved document is being changed
    std::function<bool()> Calado;    // the screen is loading or starting an edit: no change means a thing
    // The screen's busy flag, raised while the tab writes the header so the header's handlers
    // keep still.
    std::function<bool&()> Ocupado;
    std::function<bool()> SemCliente;         // the customer's edit is empty
    std::function<bool()> Lavanderia;         // the validity is the pick-up day (a laundry's)
    std::function<void()> FocaCliente;        // the customer's edit
    std::function<void()> FocaDepartamento;   // the department's edit
    std::function<bool()> DepartamentoFocado; // it has the focus
    std::function<void()> RecalculaFrete;
    std::function<void()> RecalculaTotais;
    std::function<void()> PickersCompra; // a purchase's payables start with their group and department
    std::function<void()> SemFoco;       // no control of the screen keeps the focus
    std::function<TDataSet*()> Clientes; // the customer list, on the document's customer
};

class TView {
public:
    // `header` and its source are the document's header, `lines` its lines, `receber` and `pagar`
    // its money rows, written through the document's drafts of them for the view's life.
    TView(QObject* owner, TTabSheet* page, TDatabase& db, TDataSet* header, TDataSource* headerSource, TDataSet* lines,
          TTable* receber, TTable* pagar, SaleDocument::TRowsDraft& receberDraft, SaleDocument::TRowsDraft& pagarDraft,
          TEstado& state, THost host);
    TView(const TView&) = delete;
    TView& operator=(const TView&) = delete;
    // The day the money rows are weighed against (the grid's colours, the days to the first due
    // date, the settlement a save opens at once); an empty clock is the system's.
    using TClock = std::function<QDate()>;
    static void SetClock(TClock clock);

    // The handlers on the widgets and rows, once the screen has wired its own.
    void Liga();

    // The payment form chosen in the combo (its effects by form).
    void FormaMudou();
    void FormaSaiu();
    void FormaTecla(uint16_t& key);
    // A plan chosen through the plan lookup.
    void EscolhePlano();
    // "&Gerar Parcelas".
    void Gera();
    void AlterarVencValores();
    void SalvarAlteracoes();
    void CancelarAlteracoes();
    void CalcularAntecipacao();
    // Deletes every visible receivable row (and, with a document number, every payable row).
    void ApagaParcelas(bool payables = true);
    // "Soma das Parcelas" from the rows shown.
    void SomaParcelas();
    // The quick-sale fill-in of the closing, by the quick-sale dialog's payment choice.
    void PreencheVendaRapida(int forma);
    // After the commit: the settlement of the saved first instalment (or payable) when it is due.
    void BaixaImediata();

    TUi Ui;

private:
    TDBGrid* MostraAlteracao(bool editing);
    void ReceberAntesDeGravar(TDataSet* d);
    void ReceberGravado(TDataSet* d);
    bool Compra() const;

    TDatabase& db_;
    TDataSet* header_;
    TDataSource* headerSource_;
    TDataSet* lines_;
    TTable* receber_;
    TTable* pagar_;
    CadVendaDinheiroEscrita::TEscrita receberEscrita_, pagarEscrita_;
    TTabSheet* page_;
    TEstado& state_;
    THost host_;
};

} // namespace CadVendaParcelas
