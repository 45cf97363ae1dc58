#pragma once
// "Frete": the transport document (usually a CT-e) under which a carrier moved the goods of a
// sale, edited over the sale screen's freight row; "F4 - Salvar" posts it into the sale's cache,
// where it waits for the sale to be saved.

#include "platform/vcl/Forms.h"

#include <QString>

#include <functional>
#include <vector>

class TcadFreteF : public TForm {
public:
    // frete: the data source of the sale's freight row, inserted or put in edit by the caller.
    // db: the database of the carriers and municipalities; the main data module's when null.
    TcadFreteF(QWidget* owner, TDataSource* frete, TDatabase* db = nullptr);
    ~TcadFreteF() override;

    // The IBGE code of the municipality of origin chosen while the dialog is open; -1 for none.
    int OriginIbgeCode = -1;

    TDBEdit* suiDBEdit1;                     // "Data*"
    TDBEdit* suiDBEdit3;                     // "Chave*"
    TDBEdit* suiDBEdit2;                     // "Nº Documento*"
    TDBEdit* suiDBEdit4;                     // "Modelo*"
    TDBEdit* suiDBEdit9;                     // "Série*"
    TDBEdit* suiDBEdit10;                    // "CFOP*"
    TDBComboBox* suiDBComboBox1;             // "Modalidade*"
    TDBComboBox* suiDBComboBox2;             // "Tipo Frete*"
    TEdit* FlatEdit3;                        // "Cidade de Origem": name " / " state
    TDBLookupComboBox* suiDBLookupComboBox1; // "Transportadora*"
    TButton* FlatButton3;                    // "Novo"
    TDBEdit* suiDBEdit5;                     // "BC ICMS*"
    TDBEdit* suiDBEdit6;                     // "Aliq.ICMS*"
    TDBEdit* suiDBEdit7;                     // "Vl.ICMS*"
    TDBEdit* suiDBEdit8;                     // "Valor Frete*"
    TButton* suiButton2;                     // "F4 - Salvar"
    TQuery* tbTransportadoras;               // the customers flagged as carriers
    TDataSource* dsTransportadoras;

    void FormShow(TObject* Sender);
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void suiButton2Click(TObject* Sender);
    void suiDBEdit3Exit(TObject* Sender);
    void suiDBEdit5Exit(TObject* Sender);
    void ZeroWhenEmpty(TDBEdit* edit);
    void FlatEdit3Change(TObject* Sender);
    void FlatEdit3Exit(TObject* Sender);
    void suiDBLookupComboBox1KeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void suiDBComboBox1KeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void FlatButton3Click(TObject* Sender);

private:
    TField* Field(const char* column) const;
    void SetOriginText(const QString& text);
    TDataSource* frete_;
    TDatabase* db_;
    // The columns this dialog requires that were not required before it opened.
    std::vector<QString> required_;
    std::function<void(TField*, QString&, bool)> dateText_;
    // While a list has the focus it keeps Enter and Escape from the program's navigation.
    void KeepListKeys(bool on);
    bool listKeys_ = false, keptEnter_ = false;
};

// Registers the municipality, insurer and issued-key lookups of the sale screen's transport pages
// and the freight dialog of its "Lançar Frete".
void RegisterFreightAndLookups();
