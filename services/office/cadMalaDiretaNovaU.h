#pragma once
// "Lançamento Múltiplo": the active customers filtered by group and by having an e-mail, ticked
// for a plain-text mailing sent one message per address; the customers already mailed read
// "SIM" under "Enviado". The list goes to a spreadsheet too.

#include "core/Funcoes/IniFiscal.h"
#include "platform/vcl/Forms.h"

#include <QString>

#include <functional>
#include <memory>

class TButton;
class TCheckBox;
class TComboBox;
class TDataSource;
class TDBGrid;
class TFlatEdit;
class TLabel;
class TMemo;
class TMenuItem;
class TPopupMenu;
class TQuery;

namespace rvd {
class TRERuZuze;
}

class TcadMalaDiretaNovaF : public TForm {
public:
    // db: the database to read; the main data module's when null.
    explicit TcadMalaDiretaNovaF(QWidget* owner, TDatabase* db = nullptr);
    ~TcadMalaDiretaNovaF() override;

    // The mail account ("nfe.ini" of the working folder unless a test names another file), the
    // sender name (the company's FANTASIA), the mail component (the data module's, else one of
    // the screen's own) and the export's creation time and opener.
    QString IniFile;
    QString SenderName;
    rvd::TRERuZuze* Mail = nullptr;
    qint64 WorkbookCreated = 0;
    std::function<void(const QString& path)> OpenWorkbook;

    TLabel* lblGrupo;
    TComboBox* FlatComboBox1; // "Grupo de Clientes:"
    TComboBox* FlatComboBox3; // hidden: the group codes
    TCheckBox* CheckBox1;     // "Com e-mail"
    TCheckBox* CheckBox2;     // "Sem e-mail"
    TButton* FlatButton1;     // "&Filtar"
    TLabel* Label4;           // "Clientes Localizados: "
    TQuery* qryClientes;
    TDataSource* dsClientes;
    TDBGrid* suiDBGrid1;
    TCheckBox* suiCheckBox1; // select all
    TFlatEdit* FlatEdit1;    // "Assunto:"
    TMemo* Memo1;            // "Corpo do e-mail"
    TButton* FlatButton2;    // "Enviar Email"
    TButton* FlatButton39;   // "Exportar"
    TLabel* Label3;
    TPopupMenu* PopupMenu1;
    TMenuItem *VerCadastro1, *Marcarcomonoenviado1, *Marcartodoscomonoenviado1;

    bool IgnorarMarcarTodos = false;

    void FormShow();
    void FlatButton1Click(TObject* Sender);
    // A click in the tick column (the select-all box cleared first), or Enter or Space.
    void suiDBGrid1CellClick(TColumn* Column);
    void suiDBGrid1KeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void suiCheckBox1Click(TObject* Sender);
    void FlatButton2Click(TObject* Sender);
    void FlatButton39Click(TObject* Sender);
    bool ExportTo(const QString& path);
    void VerCadastro1Click(TObject* Sender);
    void Marcarcomonoenviado1Click(TObject* Sender);
    void Marcartodoscomonoenviado1Click(TObject* Sender);

private:
    void Marca();
    // The list opened again on the customer it was on.
    void Reabre();
    int ClienteAtual() const;

    TDatabase* db_;
    std::unique_ptr<rvd::TRERuZuze> ownMail_;
    bool filtrado_ = false;
};

namespace cadMalaDiretaNovaU {
// The mailing and the birthday list in the main window's registry.
void RegisterScreens();
} // namespace cadMalaDiretaNovaU
