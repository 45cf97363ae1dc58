#pragma once
// "Lançamento Múltiplo": one charge for many customers (ReceberMultiploRules), the month's totals,
// the export and the batch undo.

#include "finance/receivables/ReceberMultiploRules.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Graphics.h"

#include <QList>

#include <functional>
#include <optional>
#include <utility>

class TcadReceberMultiploF : public TForm {
public:
    explicit TcadReceberMultiploF(QWidget* owner, TDatabase* db = nullptr, rtl::TDateTime hoje = 0);

    TComboBox* FlatComboBox1; // "Grupo de Clientes:"
    TEdit* edtValor;          // "Valor à Lancar:"
    TMaskEdit* edtVencimento; // "Data Vencimento:"
    TComboBox* cbxTipo;       // "Tipo de Cobrança:"
    TEdit* edtDescricao;      // "Descrição:"
    TEdit* edtCliente;        // "Cliente:"; empty: no customer chosen
    TCheckBox *cbSemCobranca, *cbAReceber, *cbRecebido, *cbSomenteSem;
    TLabel *lblClientes, *lblReceber, *lblRecebido, *lblTotal;
    TButton *FlatButton1, *FlatButton2, *FlatButton3, *FlatButton39, *FlatButton4;
    TStringGrid* grdClientes;
    QList<ReceberMultiploRules::TCliente> Clientes; // as listed
    // Asked for the automatic-debit customers: a company account for boletos exists (and was chosen).
    std::function<bool()> ContaDebito;
    // The customer lookup opened with the typed text: the chosen code (-1: none) and name.
    std::function<std::pair<int, QString>(const QString& typed)> CustomerLookup;
    std::optional<int> ClienteEscolhido;

    void FormShow();
    void FlatComboBox1Change();
    bool Filtrar(); // "&Filtar"; false when the due date is no date
    void Lancar(bool selecionados);
    // "Exportar": the list as a workbook at `path` (titles in row 1); false when not written.
    bool Exporta(const QString& path);
    void ClienteChange(); // "Cliente:" typed
    // The listed row's colour: "Recebido" (light blue) over "À Receber" (money green), else white.
    static TColor CorLinha(const ReceberMultiploRules::TCliente& c);

private:
    TDatabase* db_;
    rtl::TDateTime hoje_;
    QList<int> grupos_;
    QList<double> valores_;
    bool DataTela(rtl::TDateTime& d) const;
    void DrawCell(int col, int row, const TRect& rect, int state);
    bool loading_ = false;
};

namespace cadReceberMultiploU {
// Company accounts for boletos: none, "Favor selecionar uma conta!" and false; more than one,
// "Selecione o banco" is shown.
bool ContaBoleto(TDatabase& db, QWidget* owner = nullptr);
} // namespace cadReceberMultiploU
