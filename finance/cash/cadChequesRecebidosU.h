#pragma once
// "Cadastro de Cheque": one cheque its caller has put into insert or edit state, in the mode of
// the main window's ChequeEntryMode (or Mode, when set): "RECEBER" edits the settlement's
// pending cheque, "MANUAL" the dialog's own row (saved at once with ChequesRules::SaveManual,
// with its cash row when "Lançar Caixa" is ticked), "VALE" the advance form's pending cheque.

#include "finance/cash/ChequesRules.h"
#include "platform/vcl/Forms.h"

#include <functional>
#include <optional>

class TcadChequesRecebidosF : public TForm {
public:
    explicit TcadChequesRecebidosF(QWidget* owner, TDatabase* db = nullptr);
    ~TcadChequesRecebidosF() override;

    // ---- Set by the caller ---------------------------------------------------------------
    QString Mode;                                     // overrides the main window's ChequeEntryMode
    ChequesRules::TPendingCheques* Pending = nullptr; // "RECEBER" and "VALE": the caller's rows
    ChequesRules::TPendingCheques Own;                // "MANUAL": the dialog's own row
    std::function<rtl::TDateTime()> Clock;            // tests set it
    // The customer lookup: the typed text gives the chosen code (-1: none) and the shown name.
    std::function<std::pair<int, QString>(const QString& typed)> CustomerLookup;
    // Presets "Emitente*" without opening the lookup.
    void PresetEmitente(const QString& name);
    // "MANUAL" from the console: puts the defaults into the dialog's own row.
    void InsertManual();

    // ---- Results -------------------------------------------------------------------------
    ChequesRules::TManualResult Saved;

    // ---- Components ----------------------------------------------------------------------
    TEdit *edtAgencia, *edtDigitoA, *edtConta, *edtDigitoC;
    TMaskEdit* edtCpfCnpj; // "C.P.F. / C.N.P.J."
    TEdit* edtNrCheque;    // "Nº Cheque*"
    TEdit* edtValor;       // "Valor*"
    TMaskEdit *edtEmissao, *edtPredatado;
    TEdit *edtCidade, *edtTitular;
    TComboBox* cbDepartamento;
    TButton* btnNovoDepartamento; // "No&vo"
    TLabel* lblBanco;             // "Banco*" / "Conta Bancária*"
    TComboBox* cbBanco;           // the bank lookup
    TButton* btnNovoBanco;        // "&Novo"
    TComboBox* cbConta;           // the company accounts
    TButton* btnNovaConta;        // "&Nova"
    TEdit* edtEmitente;           // "Emitente*"
    TButton* btnNovoCliente;      // "Novo" beside "Emitente*" (shown by the console)
    TCheckBox* chkCaixa;          // "Lançar" / "Caixa"
    TButton *btnOK, *btnCancelar;

    void FormShow(TObject* Sender);
    void btnOKClick(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void edtCpfCnpjExit(TObject* Sender);
    void edtEmitenteChange(TObject* Sender);

    std::optional<ChequesRules::TMode> EntryMode() const { return mode_; }
    std::optional<int> ChosenAccount() const;

private:
    void Build();
    void FillLookups();
    void ShowRow(const ChequesRules::TCheque& c);
    ChequesRules::TCheque ReadRow();
    ChequesRules::TPendingCheques* Dataset();
    void Refuse(const ChequesRules::TRefusal& r);
    rtl::TDateTime Now() const;

    TDatabase* db_;
    std::optional<ChequesRules::TMode> mode_;
    QList<int> bankCodes_, departmentCodes_, accountCodes_;
    std::optional<int> customer_;
    bool presetting_ = false;
};
