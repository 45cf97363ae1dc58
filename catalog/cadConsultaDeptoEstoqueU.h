#pragma once
// "Estoque em Departamentos": one product's stock in every stock department that holds it and
// in the deposit (the product's own stock, code 0).

#include "platform/vcl/Forms.h"

#include <QStringList>

class TcadConsultaDeptoEstoqueF : public TForm {
public:
    explicit TcadConsultaDeptoEstoqueF(QWidget* owner, TDatabase* db = nullptr);
    ~TcadConsultaDeptoEstoqueF() override;

    int ProductCode = 0;

    TDBGrid* DBGrid1;
    TQuery* qryEstoque; // CODIGO, DESCRICAO, QTDE (:pProduto)
    TDataSource* dsEstoque;

    void FormShow(TObject* Sender);
    static QStringList StockStatement();

private:
    TDatabase* db_;
};

extern TcadConsultaDeptoEstoqueF* cadConsultaDeptoEstoqueF;
