#pragma once
// The A4 print of one document of the sale screen: the company's header, the customer (and
// supplier) block, the title line, the vehicle block, the lines grouped by kind with their
// complements and teeth, the totals, the signature and observations and the payment text. As two
// copies in one job, the header and customer block print once at the top of each copy, and the
// second copy may print without values.

#include "platform/rtl/Currency.h"

#include <QDateTime>
#include <QImage>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class TDatabase;
class TQuickRep;
class TQRBand;
class TQRCompositeReport;
class TQRGroup;
class TQRImage;

class TrelVendaNovoF {
public:
    // duasVias: the layout of the two-copy print (the header turned into a title).
    explicit TrelVendaNovoF(TDatabase* db = nullptr, bool duasVias = false);
    // The moment printed in the header and the signature's date; the system clock when unset.
    using TClock = std::function<QDateTime()>;
    static void SetClock(TClock clock);
    ~TrelVendaNovoF();
    TrelVendaNovoF(const TrelVendaNovoF&) = delete;
    TrelVendaNovoF& operator=(const TrelVendaNovoF&) = delete;

    TQuickRep* QuickRep1;
    TQRBand* PageHeaderBand1; // header (the title in the two-copy layout)
    TQRBand* ChildFornecedor; // supplier block, off unless enabled
    TQRBand* TitleBand1;      // customer block
    TQRBand* ChildOdonto;     // dental chart, off unless enabled
    TQRGroup* GroupHeader;    // the lines' kind
    TQRBand* GroupFooter;
    TQRBand* SummaryBand1;
    TQRBand* ChildAssinatura;
    TQRBand* ChildPagamento;
    TQRImage* QRImage1; // the company's logo

    bool ImprimeDuasVias = false;
    bool SegundaViaSemValor = false;
    bool ValoresOcultos = false;
    // Switches of the caller.
    bool SemBlocoDefeito = false;   // "Defeito informado" and "Informações complementares" off
    bool SemBlocoVeiculo = false;   // the whole vehicle block off
    bool FornecedorVisivel = false; // the supplier block (one-copy layout)
    bool SemAgrupamento = false;    // one list of lines titled "Produto / Serviço", no summary band
    QSet<int> DentesMarcados;       // the chart's teeth shown in blue; the chart prints with them
    bool PrintRequest = false;      // opened by the point-of-sale hand-over
    QString PosIdentificacao, PosMesa;
    // The company row (column -> text) and the monthly interest of the JUROS table.
    QMap<QString, QString> Empresa;
    double JurosMes = 0;
    QString Site;         // the maker's web address
    QString UsuarioLogin; // the hotel's seller

    // Loads the logo when its file exists, opens the document and its instalments, complements
    // and teeth.
    void Abre(int notaFiscal);
    bool Preview();
    bool ExportToPDF(const QString& path);
    QImage PageImage(int page);
    QString ErrorText() const;

private:
    void BuildHeader(TQRBand* band, double top);
    void BuildCustomer(TQRBand* band, double top);
    QString Text(const char* column) const;
    bool Consumidor() const;
    QString Vendedor() const;
    QString grupoTipo_;
    double Number(const char* column) const;
    rtl::Currency Money(const char* column) const;
    TDatabase* db_;
    bool duasVias_;
    std::unique_ptr<TQRCompositeReport> composite_;
    struct TRows;
    std::unique_ptr<TRows> rows_;
    QString erro_;
    QString pagamento_;
    QMap<int, QStringList> complementos_;
    QMap<int, QList<int>> dentes_;
    double totalQuantidade_ = 0, grupoQtde_ = 0;
    rtl::Currency grupoValor_{};
    int cabecalhos_ = 0, paginasNoResumo_ = 0, resumos_ = 0, passes_ = 0, copia_ = 1, paginaBase_ = 0, paginaAtual_ = 0;
    int paginasCopia_ = 0;
};
