#pragma once
// The users screen "Usuários": creates, edits, deactivates and deletes users, their rights on
// the tabs "Detalhamento" and "Clube", the badge and the fingerprints.

#include "core/cadUsuariosRules.h"
#include "platform/vcl/Forms.h"

#include <QString>

#include <map>
#include <memory>

class TCadUsuariosF : public TForm {
public:
    explicit TCadUsuariosF(QWidget* owner = nullptr);
    ~TCadUsuariosF() override;

    TPageControl* PageControl1;
    TTabSheet* TabSheet1; // "Lista de Usuários"
    TPageControl* PageControl2;
    TTabSheet* TabSheet2; // "Básicas"
    TTabSheet* TabSheet3; // "Detalhamento"
    TTabSheet* TabSheet4; // "Clube"
    TDBGrid* DBGrid1;
    TButton* suiButton1;                  // "&Cadastrar"
    TButton* suiButton2;                  // "&Alterar" / "&Salvar"
    TButton* suiButton3;                  // "&Excluir" / "&Cancelar"
    TCheckBox* CheckBox1;                 // "Somente Inativos"
    TDBEdit* DBEdit1;                     // LOGIN
    TEdit* EditSenha;                     // typed password; never shows what is stored
    TDBComboBox* DBComboBox1;             // STATUS
    TDBLookupComboBox* DBLookupComboBox1; // COD_FUNCIONARIO
    TButton* suiButton4;                  // "&Novo" (employee registration)
    TDBCheckBox* DBCheckBoxComissao;      // SUGERIR_COMISSAO
    TDBEdit* DBEdit2;                     // DESCONTO_MAXIMO
    TDBLookupComboBox* DBLookupComboBox2; // CODIGO_GRUPO
    TDBLookupComboBox* DBLookupComboBox3; // CODIGO_PERMISSOES
    TDBEdit* DBEdit3;                     // SENHATRANSFERENCIA (hidden)
    TButton* suiButton5;                  // "Imprimir"
    TButton* suiButton6;                  // "Cadastrar digitais"
    TButton* suiButton7;                  // "Listar Digitais"
    TButton* suiButton8;                  // "Remover digital"
    TStringGrid* StringGrid1;             // the user's fingers: "Dedo", "Posição"
    TStringGrid* StringGrid2;             // every finger of the index (hidden)
    TButton* suiButton9;                  // "Marcar / Desmarcar Todos" of "Detalhamento"
    TButton* suiButton10;                 // "Marcar / Desmarcar Todos" of "Clube"

    TTable* tbUsuarios;
    TDataSource* dsUsuarios;
    TQuery* qryFuncionarios;
    TDataSource* dsFuncionarios;
    TQuery* qryGrupos;
    TDataSource* dsGrupos;
    TQuery* qryDepartamentos;
    TQuery* qryPermissoes;
    TDataSource* dsPermissoes;

    // The box of a rights column.
    TDBCheckBox* RightBox(const QString& column) const;

    void FormShow(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void suiButton1Click(TObject* Sender);
    void suiButton2Click(TObject* Sender);
    void suiButton3Click(TObject* Sender);
    void CheckBox1Click(TObject* Sender);
    void suiButton4Click(TObject* Sender);
    void suiButton5Click(TObject* Sender);
    void suiButton6Click(TObject* Sender);
    void suiButton7Click(TObject* Sender);
    void suiButton8Click(TObject* Sender);
    void suiButton9Click(TObject* Sender);
    void suiButton10Click(TObject* Sender);
    void SupervisorClick(TObject* Sender);
    void dsUsuariosStateChange(TDataSource* Sender);
    void dsUsuariosDataChange(TDataSource* Sender, TField* Field);
    void tbUsuariosAfterScroll(TDataSet* DataSet);
    void tbUsuariosAfterOpen(TDataSet* DataSet);
    void DBLookupComboBox1KeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void DBEdit2KeyPress(TObject* Sender, QChar& Key);

    // Whether the logged user may change users (USUARIOS_ALTERAUSUARIO).
    bool ReadOnlyScreen() const { return readOnly_; }
    // Folder of digital.ISDB and digital.FID: the login's, one above the database's folder.
    QString FingerprintFile(const QString& name) const;
    void ListaDigitais();

private:
    void BuildBasicas();
    void BuildRights(TTabSheet* sheet, cadUsuariosRules::TRightsTab tab, TButton*& toggle, const QString& toggleName);
    void Wire();
    void OpenTables();
    void HabilitaTodos();
    void DesabilitaTodos();
    void ColoreStatus();
    void ShowRightsTabs();
    cadUsuariosRules::TRow Editor() const;
    cadUsuariosRules::TRow CurrentRow() const;
    void WriteRow(const cadUsuariosRules::TRow& row);
    bool Salvar();
    void SaveFingerprints(void* bio);

    bool readOnly_ = false;
    bool writing_ = false;
    cadUsuariosRules::TRow before_; // the stored row when editing began; empty for a new user
    std::map<QString, TDBCheckBox*> boxes_;
    struct Owned;
    std::unique_ptr<Owned> owned_;
};

extern TCadUsuariosF* CadUsuariosF;

namespace cadUsuariosU {
// Registers the screen for "&N - Usuários" on the main window.
void RegisterScreen();
} // namespace cadUsuariosU
