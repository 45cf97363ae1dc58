#pragma once
// The column print of a document: the page header with the company image, the customer block and
// the heading, one group per column description with a line per rebar or stirrup row, the totals,
// remarks and signature, and the payment text.

#include <QHash>
#include <QMap>
#include <QString>
#include <QVariant>

#include <memory>

class TDatabase;
class TQuery;
class TQuickRep;
class TQRBand;
class TQRImage;

class TrelColunasF {
public:
    explicit TrelColunasF(TDatabase* db = nullptr);
    ~TrelColunasF();
    TrelColunasF(const TrelColunasF&) = delete;
    TrelColunasF& operator=(const TrelColunasF&) = delete;

    TQuickRep* QuickRep1;
    TQuery* qryColunas; // :pNF
    TQRImage* QRImage1;

    // The company row (column -> text), the monthly interest of JUROS and the logged user.
    QMap<QString, QString> Empresa;
    double JurosMes = 0;
    QString UsuarioLogin;

    // Loads the company image when its file exists and opens the document's rows.
    void Abre(int notaFiscal);
    bool Preview();
    bool ExportToPDF(const QString& path);
    QString ErrorText() const;

private:
    QString Venda(const char* column) const;
    double VendaNumero(const char* column) const;
    QString Linha(const char* column) const;
    bool Consumidor() const;
    TDatabase* db_;
    struct TRows;
    std::unique_ptr<TRows> rows_;
    QString pagamento_;
    double qtdeTotal_ = 0;
    QHash<QString, QVariant> venda_; // the document's values by column, its customer's among them
};
