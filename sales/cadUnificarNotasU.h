#pragma once
// "Unificar Notas": several sale documents joined into one new sale in the name of a chosen
// customer. The upper list offers the free documents, the lower one holds the selection, which is
// kept in the database (COD_UNIFICANDO) and resumed at the next opening; "Unificar" writes the
// merged document and the document screen shows it.

#include "platform/vcl/Forms.h"
#include "sales/SaleScreen.h"

#include <QList>

#include <memory>

class TcadUnificarNotasF : public TForm {
public:
    // sale: the document screen that shows the merged document (none: nothing is shown);
    // db: the database (the data module's when null).
    explicit TcadUnificarNotasF(QWidget* owner = nullptr, TcadVendaF* sale = nullptr, TDatabase* db = nullptr);
    ~TcadUnificarNotasF() override;

    TLabel* Label1;    // "Pesquisar Cliente:"
    TEdit* edtCliente; // the customer that filters the upper list
    TLabel* Label2;    // "Período:"
    TMaskEdit* edtData1;
    TLabel* Label3; // "à"
    TMaskEdit* edtData2;
    TLabel* Label4; // "NF / Cupom:"
    TEdit* edtNF;
    TButton* btnListar; // "Listar"
    TButton* btnTeste;  // "Teste"
    TLabel* Label5;     // the upper list's heading
    TQuery* qryLista;
    TDataSource* dsLista;
    TDBGrid* suiDBGrid1; // "Notas não geradas ..."
    TPopupMenu* PopupMenu1;
    TMenuItem* NaoUnificar1; // "Não Unificar"
    TLabel* Label6;          // the lower list's heading
    TQuery* qrySelecionados;
    TDataSource* dsSelecionados;
    TDBGrid* suiDBGrid2; // "Notas Selecionadas ..."
    TLabel* Label7;      // "Qtde:"
    TLabel* lblQtde;
    TLabel* Label8; // "Total:"
    TLabel* lblTotal;
    TLabel* Label9;        // "Nota Fiscal em nome de:"
    TEdit* edtClienteNota; // the customer of the merged document
    TButton* FlatButton2;  // "Unificar"

    int CodigoUnificacao = 0;
    int ClienteFiltro = -1;
    int ClienteNota = -1;
    QString OrdemLista, OrdemSelecionados;
    // The merged document's key after "Unificar" (-1 until then).
    int NotaUnificada = -1;

    void FormShow(TObject* Sender);
    void btnListarClick(TObject* Sender);
    void btnTesteClick(TObject* Sender);
    void Adiciona();
    void Remove();
    void NaoUnificar1Click(TObject* Sender);
    void FlatButton2Click(TObject* Sender);
    void edtClienteChange(TObject* Sender);
    void edtClienteNotaChange(TObject* Sender);
    void edtClienteKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void AbreLista();
    void AbreSelecionados();

private:
    // The rows taken from a list: its multi-selection, else its current row.
    QList<int> Tomadas(TDBGrid* grid, TQuery* q) const;
    // Writes the text into the edit without running its change handler.
    void SetTexto(TEdit* edit, const QString& text);
    // The customer lookup with the typed text; false when nothing was chosen.
    bool Busca(const QString& text, int& code, QString& tradeName);
    void Notice(const QString& text);
    std::unique_ptr<ISaleScreen> sale_;
    TDatabase* db_;
};

extern TcadUnificarNotasF* cadUnificarNotasF;
