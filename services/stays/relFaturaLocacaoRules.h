#pragma once
// What "FATURA DE LOCAÇÃO" prints: the sale's customer, its lines not cancelled, its receivables
// as numbered due dates, and the company's lines, composed once before the layout reads them.

#include "platform/rtl/Currency.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <vector>

class TDatabase;

namespace relFaturaLocacaoRules {

struct TItem {
    QString Codigo, Servico;
    double Qtde = 0;
    rtl::Currency Unitario{}, Total{};
};

struct TFatura {
    int Venda = 0;
    QString Numero;  // NF as "000000"
    QString Emissao; // DD/MM/YYYY
    rtl::Currency Total{};
    QString Observacao;
    // The customer.
    QString Nome, Documento, Endereco, Cep, Uf, Cidade, RgIe, Telefone;
    std::vector<TItem> Itens;
    QStringList Faturas; // "1º VENC.: 10/08/2026 - VALOR R$:100.00"
    // The company.
    QString Razao, EnderecoEmpresa, Cnpj, Ie, Im, Email, LocalData, Logo;
};

// False when the sale is gone. `company`: the EMPRESA row's columns (upper case).
bool Le(TDatabase& db, int venda, const QVariantMap& company, const QDate& hoje, TFatura& out);

// The company's address line: ", Nº", ", BAIRRO ", ", " and "/" before the parts present, and
// ", FONE:" only when the phone holds a digit.
QString EnderecoEmpresa(const QVariantMap& company);
// "Campinas, 1 de Julho de 2026".
QString LocalData(const QString& cidade, const QDate& hoje);
// The legal note of the summary.
QString NotaLegal();

} // namespace relFaturaLocacaoRules
