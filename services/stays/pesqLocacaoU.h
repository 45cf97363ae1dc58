#pragma once
// "PESQUISA LOCAÇÕES": every machine rental by form number, customer, day or value, reloaded a
// moment after each request, ordered by a clicked title, located by typing in the list; the
// choice is ChosenRental.

#include "platform/vcl/Forms.h"
#include "services/stays/cadLocacaoRules.h"

class TpesqLocacaoF : public TForm {
public:
    explicit TpesqLocacaoF(QWidget* owner, TDatabase* db = nullptr);
    ~TpesqLocacaoF() override;

    // The chosen LOCACAO_CODIGO; -1 for a choice on an empty list, 0 for a close without choice.
    int ChosenRental = 0;

    TLabel* lblPesquisa;
    TEdit* edtPesquisa;
    TRadioButton* rbContenha;  // "Contenha..."
    TRadioButton* rbIniciaCom; // "Inicia com..."
    TCheckBox* chkIncremental; // "Incremental"
    TCheckBox* chkCrescente;   // "Crescente"
    TDBGrid* grdLista;
    TQuery* qryLista;
    TDataSource* dsLista;
    TTimer* Timer1;     // the reload, 100 ms after the last request
    TTimer* tmLocaliza; // the typed-locate buffer, emptied after 1.3 s
    QString OrderColumn = QStringLiteral("NOME_RAZAO");
    QString LocateBuffer;

    void FormShow(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void FormResize(TObject* Sender);
    void edtPesquisaEnter(TObject* Sender);
    void edtPesquisaExit(TObject* Sender);
    void edtPesquisaKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void grdListaKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void grdListaKeyPress(TObject* Sender, QChar& Key);
    void grdListaTitleClick(TColumn* Column);
    void Timer1Timer(TObject* Sender);
    void tmLocalizaTimer(TObject* Sender);
    void RequestReload();
    void Pesquisa();
    void Ordena(const QString& column);
    void Seleciona();

private:
    cadLocacaoRules::TSearch Search() const;
    cadLocacaoRules::TSearch lastSearch_; // the filter of the list shown
    TDatabase* db_;
};
