#pragma once
// "Ingressos": event tickets printed on the station's receipt printer, one per name and copy, and
// what was paid booked first (the receivables and one movement per form of payment). The event
// is remembered in ingressos.ini, the ticket types in ingressos2.ini, in the program's folder.

#include "leisure/club/cadIngressoRules.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <functional>
#include <optional>

class TFlatEdit;

class TcadIngressoF : public TForm {
public:
    explicit TcadIngressoF(QWidget* owner, TDatabase* db = nullptr);

    // Set by the contracts console: its members' tickets, for its current member.
    bool TicketMode = false;
    std::optional<int> Member;
    // Read by the console: true after a printing.
    bool Printed = false;
    // The folder of the two settings files: the station's working folder when empty.
    QString Folder;
    std::function<rtl::TDateTime()> Clock;
    // The print of one ticket (the station's receipt printer unless a test replaces it): the
    // error message, empty when printed.
    std::function<QString(const print::TReceipt&, const QString& title)> PrintJob;
    // The receivable that holds the amounts received by the last printing.
    int PaidReceivable = 0;

    TFlatEdit* FlatEdit1;    // "Data Evento"
    TEdit* edtEvento;        // "Nome do Evento"
    TEdit* edtAtracao;       // "Atração"
    TComboBox* suiComboBox1; // "Tipo Ingresso"
    TFlatEdit* FlatEdit2;    // "Valor R$"
    TEdit* edtLocal;         // "Local"
    TFlatEdit* FlatEdit3;    // "Qtde"
    TEdit* edtNome;
    TButton* Button3;   // "Adicionar"
    TListBox* ListBox1; // the names
    TFlatEdit *edtDinheiro, *edtDebito, *edtCredito, *edtCheque, *edtAPrazo, *edtMultVale;
    TComboBox* cbContas; // "Conta Bancária"
    QList<int> ContaCodes;
    TButton* Button2; // "Imprimir"
    TLabel* Label9;   // "Editar" / "Salvar"
    TPanel* pnlTipos; // the ticket types' editor
    TEdit* edtTipo;
    TButton* Button1; // "ADD"
    TListBox* ListBox2;

    void FormShow(TObject* Sender);
    void Button2Click(TObject* Sender);
    void Label9Click(TObject* Sender);
    void Button1Click(TObject* Sender);
    void Button3Click(TObject* Sender);
    void ListBoxKeyDown(TListBox* list, Word& Key);

    QString EventFile() const;
    QString TypesFile() const;
    cadIngressoRules::TPayments Payments();

private:
    rtl::TDateTime Now() const;
    cadIngressoRules::TEvent Event() const;
    TDatabase* db_;
};

namespace cadIngressoScreens {
// Registers "Ingressos" with the main window, shown modally.
void RegisterScreens();
} // namespace cadIngressoScreens
