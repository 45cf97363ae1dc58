#pragma once
// "Gerenciador de Notas Fiscais": every document of the registry CAD_NFE with its sale, customer
// and company, searched by sale, number, series, dates, customer, type and company; the row's
// state colours it and decides which actions its buttons offer; "Somar" totals the list.

#include "fiscal/issuing/NumberVoidingRules.h"
#include "fiscal/issuing/cadNFeRules.h"
#include "platform/vcl/Forms.h"

class TFlatEdit;
namespace nfe {
class TinutNFe;
}

class TcadNFeF : public TForm {
public:
    explicit TcadNFeF(QWidget* owner = nullptr, TDatabase* db = nullptr);
    ~TcadNFeF() override;

    // Filters.
    TPanel* pnlFiltros;
    TEdit* edtVenda;         // "Venda nº"
    TEdit* edtNota;          // "NºNota"
    TEdit* edtSerie;         // "Série"
    TFlatEdit* edtDataIni;   // "Data Inicio"
    TFlatEdit* edtDataFim;   // "Data Fim"
    TComboBox* cbEmpresa;    // "Empresa:" with "TODAS" and the companies' RAZAO_SOCIAL
    TComboBox* cbEmpresaCod; // hidden, the codes in the same order
    TEdit* edtCliente;       // "Cliente:"
    TRadioGroup* rgTipo;     // " Tipo de Nota Fiscal "
    TButton* btnPesquisar;
    TButton* btnLimpar;
    TMonthCalendar* MonthCalendar1;

    // The list.
    TQuery* qryNFE;
    TDataSource* dsNFE;
    TDBGrid* DBGrid1;

    // Actions.
    TButton* btnImprimir;    // F2
    TButton* btnValidar;     // F3
    TButton* btnTransmitir;  // F4
    TButton* btnCancelar;    // F5
    TButton* btnExcluir;     // F6
    TButton* btnCorrecao;    // F7
    TButton* btnImpA4;       // F8
    TButton* btnInutNFe;     // F9
    TButton* btnInutNFCe;    // F10
    TButton* btnAtualizar;   // F11
    TButton* btnTransmitirP; // F12
    TButton* btnSomar;
    TButton* btnGerar; // hidden
    TCheckBox* chkSemProdutos;
    TPopupMenu* PopupCancelar;
    TMenuItem* mnuCancExtNFCe;
    TMenuItem* mnuCancExtNFe;
    TLabel* lblLinkNFe;
    TLabel* lblLinkNFCe;
    TShape* shpTransmitida;
    TShape* shpAguardando;
    TShape* shpPendente;
    TLabel* lblTotal;

    // True while the manager is being shown (the company settings then unload the CT-e certificate).
    bool Showing = false;

    // Opening and closing (cadNFeUAbertura.cpp): the show sequence by the opening mode, the
    // company whose settings apply, the self-closing timers and the queue program start.
    // ModoConsulta is the browse mode; every caller sets the mode it opens in.
    bool ModoConsulta = true;
    QString TokenCSC;
    int NotaImprimir = -1;
    bool ModoImpressao = false;
    int CodEmpresaAtual = 0;
    TTimer* timer2 = nullptr;    // 1 ms: clears ModoImpressao and closes
    TTimer* fechatela = nullptr; // 100 ms: closes
    TTimer* tmrFila = nullptr;   // 2 s: shows the row of an NFC-e resent through the queue program when it ends
    void tmrFilaTimer();
    void FormShow(TObject* Sender);
    void FormPaint(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void timer2Timer(TObject* Sender);
    void fechatelaTimer(TObject* Sender);
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void qryNFEBeforeOpen(TDataSet* DataSet);
    void qryNFEAfterOpen(TDataSet* DataSet);
    void dsNFEDataChange();
    void btnPesquisarClick(TObject* Sender);
    void btnLimparClick(TObject* Sender);
    void btnAtualizarClick(TObject* Sender);
    void btnSomarClick(TObject* Sender);
    void DBGrid1DblClick(TObject* Sender);
    void rgTipoClick(TObject* Sender);
    void MonthCalendar1Click(TObject* Sender);
    void ActionClick(TObject* Sender);
    void LinkClick(bool nfce);

    // The CT-e actions on the current row (cadNFeUCte.cpp). CteAction runs the one of a button
    // for a CT-e row and tells whether it did.
    bool CteAction(TObject* Sender);
    void ValidaCte();
    void EmiteCte();
    void ExcluiCte();
    void ImprimeCte();
    void CancelaCte();
    void CartaCorrecaoCte();
    // The NF-e and NFC-e actions on the current row (cadNFeUNfe.cpp); NfeAction runs the one of a
    // button and tells whether it did. GeraNfe generates NotaGerar's document of TipoNotaGerar
    // (0 NF-e, 1 NFC-e); IssueDialogConfirmed tells the caller the dialog's answer.
    bool NfeAction(TObject* Sender);
    void ValidaNfe();
    void TransmiteNfe();
    void TransmitePendentes();
    void ExcluiNfe();
    // "F5 - Cancelar", its menu's late cancellations and "F7 - Carta de Correção" of an NF-e or
    // NFC-e row (cadNFeUNfeEventos.cpp). LoadXML keeps the last answer as "temp.xml" in the
    // program's folder; UltimaNfeEscolhida is the file the late cancellation chose last.
    void CancelaNfe();
    void CancelaNfeExtemporanea(bool nfce);
    void CartaCorrecaoNfe();
    void LoadXML(const QString& resposta);
    QString UltimaNfeEscolhida;
    // An accepted cancellation of the current row: row, sale and fiscal stock, then the list;
    // false, with the row marked and the user told, when the write failed.
    bool GravaCancelamento(const QString& modelo);
    // A row marked with a cancellation the database did not take: the key consulted and, when
    // the authority has it cancelled, the cancellation written without a new event. false when
    // the consultation shows no cancellation.
    bool CompletaCancelamento(const QString& modelo, bool nfce);
    void GeraNfe();
    // The prints of an NF-e or NFC-e row (cadNFeUNfePrint.cpp): "F2 - Imprimir" and "F8 - IMP. A4".
    // AguardaImpressaoNFCe is set once the queue program was asked to print the row's receipt.
    bool NfePrintAction(TObject* Sender);
    void EntregaFilaNfce();
    void ImprimeDanfe(bool a4);
    // The NFC-e report in the preview ("F2" offers the row's e-mail in it and shows its errors).
    void ImprimeNfceRelatorio(bool f2);
    // The print of a row just authorised; a failure of the print is told and never undoes it.
    void ImprimeTransmitida();
    bool AguardaImpressaoNFCe = false;
    // The sale whose NFC-e was handed to the queue program last (the main window prints it).
    static inline int NotaFiscalAtual = -1;
    // "QRCODE", hidden (cadNFeUNfeReceipt.cpp): the current NFC-e row's receipt drawn straight on
    // the station's receipt printer, run by the print mode and by the main window.
    TButton* Button1 = nullptr;
    void Button1Click(TObject* Sender);
    int NotaGerar = -1;
    int TipoNotaGerar = 0;
    bool IssueDialogConfirmed = false;
    // Number voiding (NumberVoidingActions.cpp): "F9 - Inutilizar NFE" and "F10 - Inutilizar NFCE".
    // PararInutilizacao is set by Esc and polled between the requests of a list; the accepted
    // voiding's record goes to ImprimeInutilizacao when set, else to the component's print.
    bool VoidingAction(TObject* Sender);
    void InutilizaNfe();
    void InutilizaNfce();
    issuing::voiding::TAnswer PedeInutilizacao(const QString& justificativa, int modelo, int serie, int ano,
                                               int inicial, int final);
    void ImprimeInutilizacaoGravada();
    issuing::voiding::TRunHooks GanchosInutilizacao(const QString& justificativa, int modelo, int serie,
                                                    QString* ultima);
    bool PararInutilizacao = false;
    std::function<void(const nfe::TinutNFe&)> ImprimeInutilizacao;
    // The MDF-e actions on the current row (cadNFeUMdfe.cpp). MdfeAction runs the one of a button
    // for an MDF-e row, or the one a transmitted manifest's caption names, and tells whether it did.
    bool MdfeAction(TObject* Sender);
    void ValidaMDFe();
    void EmiteMDFe();
    void ImprimeMDFe();
    void CancelaMDFe();
    void EncerraMDFe();
    void IncluiCondutorMDFe();
    void IncluiChaveDFe();
    void ExcluiMDFe();
    // "Procurar MDF-e não encerradas": the company's open manifests, the answer in MemoResp.
    void FlatButton3Click(TObject* Sender);
    TButton* FlatButton3 = nullptr;
    TMemo* MemoResp = nullptr;
    // Processed files are copied to the database server's fiscal folder.
    bool CopiaServidor = false;
    // The row the last correction letter was sent for (selected again after the list reopens).
    int LinhaSelecionada = 0;

    // The filters as typed.
    cadNFeRules::TListFilter Filter() const;
    // The background of the list row at recIndex (0-based), or nullopt for the grid's colour.
    std::optional<int> RowColor(int recIndex) const;
    // The portal addresses of the two status links (hosts from the installation's settings).
    static QString StatusLinkNFe();
    static QString StatusLinkNFCe();

private:
    int filaVenda_ = 0, filaNfe_ = 0; // the sale resent through the queue program and its row then
    void BuildFilters();
    void BuildGrid();
    void BuildActions();
    void Wire();
    void LoadCompanies();
    void Pesquisa();
    void CarregaDocumentoCte();
    void CopiaServidorCte();
    // The transmission of a row with the sent mark: true when the authority has the CT-e.
    bool RetomaCte();
    // The authority's state of the row's CT-e is "cancelled" (101).
    bool CteCanceladoNaSefaz();
    // "F6 - Excluir" of a CT-e or MDF-e row not transmitted: asked, then the give-up, the row's
    // deletion and its number's release in one transaction.
    void ExcluiPendente(int codigo, int venda);
    void ReabreLista(int nfeCodigo);
    void Duplicidade(int codigo, int venda, const QString& modelo, const QString& numero, const QString& texto);
    void BuildMdfe();
    void BuildAbertura();
    void CarregaDocumentoMdfe();
    void CopiaServidorMdfe();
    void EnviaInclusaoMDFe(bool condutor);
    // The transmission of a row with the sent mark: true when the authority has the manifest.
    bool RetomaMDFe();
    TDatabase* db_;
};

// Registers the manager with the main window ("TcadNFeF", its mode from the callers' fields, and
// "TcadNFeF.QRCODE", the direct receipt the queue program's signal asks for).
void RegisterFiscalManager();

// Completes the sale screen's transport hand-over: the manager on the sale's CT-e or MDF-e and the
// components' environment (the issue dialog registers itself first).
void RegisterTransportManager();
