#pragma once
// The station's label printer settings "Config Etiqueta": the keys of [CONFIG] in CONFIG.INI.

#include "platform/vcl/Forms.h"

class TcadConfiguraEtiquetaF : public TForm {
public:
    // configFile: the station's CONFIG.INI (the working folder's when empty).
    explicit TcadConfiguraEtiquetaF(QWidget* owner = nullptr, const QString& configFile = QString());
    ~TcadConfiguraEtiquetaF() override;

    TComboBox* cbPorta;     // "Porta/Caminho Impressora:", editable
    TComboBox* cbModelo;    // "Modelo Impressora:"
    TComboBox* cbQtde;      // "Qtde Etiquetas por linha:"
    TEdit* edtHorizontal;   // "Margem Horizontal:"
    TEdit* edtVertical;     // "Margem Vertical:"
    TCheckBox* chkSemValor; // "Sem Valor"
    TButton* btnSalvar;     // "SALVAR"

    void FormShow(TObject* Sender);
    void btnSalvarClick(TObject* Sender);

    QString ConfigFile() const { return configFile_; }

private:
    QString configFile_;
};

extern TcadConfiguraEtiquetaF* cadConfiguraEtiquetaF;
