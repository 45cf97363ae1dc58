#pragma once
// "Tributação": per company and NCM in use by the active products, the PIS and COFINS CSTs and
// rates; the counters of invalid, "00000000" and unconfigured NCMs; the products of an NCM; the
// workbooks of NCMs and settings written and read back through the analysis screen.

#include "fiscal/books/tax/cadTributacaoRules.h"
#include "platform/vcl/Forms.h"

#include <QString>
#include <QVariant>

#include <memory>

class TButton;
class TComboBox;
class TDBGrid;
class TFlatEdit;
class TGroupBox;
class TLabel;
class TMemo;
class TMenuItem;
class TPopupMenu;
class TProgressBar;
class TRadioGroup;
class TShape;
class TSplashF;
class TOpenDialog;

class TcadTributacaoF : public TForm {
public:
    // db: the database to edit; the main data module's when null.
    explicit TcadTributacaoF(QWidget* owner = nullptr, TDatabase* db = nullptr);
    ~TcadTributacaoF() override;

    TQuery* qryEmpresa;
    TDataSource* dsEmpresa;
    TDBGrid* suiDBGrid3; // the companies
    TRadioGroup* suiRadioGroup1;
    TQuery* qryNCM;
    TDataSource* dsNCM;
    TDBGrid* suiDBGrid1;
    TQuery* qryProdutos;
    TDataSource* dsProdutos;
    TDBGrid* suiDBGrid2;

    TComboBox* comboCSTPIS;
    TComboBox* comboCSTCOFINS;
    TFlatEdit* FlatEdit47; // PIS rate
    TFlatEdit* FlatEdit1;  // COFINS rate
    TButton* FlatButton1;  // "Salvar"
    TButton* FlatButton2;  // "Remover"

    TLabel* Label16; // invalid NCMs
    TShape* Shape4;
    TButton* FlatButton3; // "Corrigir"
    TLabel* Label19;      // NCMs 00000000
    TShape* Shape6;
    TButton* FlatButton4; // "Configurar "
    TLabel* Label3;       // NCMs without settings
    TShape* Shape1;
    TButton* suiButton3; // "Configurar "
    TGroupBox* GroupConfigurados;
    TLabel* Label11; // "Não (000000)"
    TLabel* Label13; // "Sim (000000)"

    TMemo* FlatMemo1;     // "Grupo NCM"
    TLabel* Label4;       // the NCM's or the CST's description
    TButton* FlatButton5; // "Outras Configurações"
    TProgressBar* suiProgressBar1;

    TPopupMenu* PopupMenu1; // of suiButton3
    TMenuItem* GerarArquivoExcelpParametrizao1;
    TMenuItem* ImportarArquivoExcelConfigurado1;
    TPopupMenu* PopupMenu2; // of FlatButton4
    TMenuItem* SomenteNCM;
    TMenuItem* MenuItem1;
    TMenuItem* MenuItem2;
    TMenuItem* TodosNCM;
    TMenuItem* GerarArquivoExcelpParametrizao2;
    TMenuItem* ImportarTodos;

    void FormShow();
    void qryEmpresaAfterScroll();
    void suiRadioGroup1Click();
    void qryNCMBeforeOpen();
    void qryNCMAfterScroll();
    void comboCSTPISChange(QWidget* sender);
    void comboCSTPISKeyDown(Word& key);
    void FlatButton1Click(); // "Salvar"
    void FlatButton2Click(); // "Remover"
    void suiDBGrid1KeyPress(QChar& key);
    void suiDBGrid2TitleClick(const QString& fieldName);
    void suiDBGrid2DblClick();
    void FlatButton3Click(); // "Corrigir"
    void FlatButton4Click();
    void suiButton3Click();
    void FlatButton5Click(); // "Outras Configurações"
    // The workbooks.
    void MenuItem1Click();                        // products of NCM 00000000
    void GerarArquivoExcelpParametrizao2Click();  // all products
    void GerarArquivoExcelpParametrizao1Click();  // settings of the NCMs
    void MenuItem2Click();                        // reads a product NCM sheet
    void ImportarArquivoExcelConfigurado1Click(); // reads a settings sheet

    // The counters, the legend and the NCM list of the chosen company.
    void VerificaNCM();

    // The chosen company, 0 when none.
    int Company() const;
    cadTributacaoRules::TGroup Group() const;
    // The stored values of the current NCM the editors compare with.
    cadTributacaoRules::TSettings Stored;
    bool HasStored = false;
    QString SortField = QStringLiteral("NOME_PRODUTO");

private:
    void OpenProducts(bool sorted);
    void LoadGroups(const QString& ncm);
    void UpdateButtons();
    // The NCMs of the selected rows, or of the current one.
    QStringList SelectedNcms();
    void Reload(const QString& ncm);
    void SetCounter(TLabel* label, TShape* circle, TButton* button, int count);
    TSplashF* Waiting();
    void Wait(const QString& text);
    void EndWait();
    bool SaveSheet(const win::TWorkbook& book, const QString& proposed);
    void ReadSheet(bool pisCofins);

    TDatabase* db_;
    std::unique_ptr<TSplashF> waiting_;
    std::unique_ptr<TOpenDialog> OpenDialog1;
    bool loading_ = false;
    bool shown_ = false;
};
