#include "consoles/browser/PesqVendaPintura.h"

#include "consoles/browser/PesqVendaUnidades.h"
#include "platform/data/DB.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Graphics.h"

#include <QPainter>
#include <QPainterPath>

#include <array>
#include <memory>

namespace PesqVendaPintura {

namespace {

namespace U = PesqVendaRules;

// A container's body with its size letter and a bar of the state's colour.
void DesenhaCacamba(QPainter& p, const QString& letra, const QColor& barra)
{
    QPainterPath corpo;
    corpo.moveTo(1, 4);
    corpo.lineTo(15, 4);
    corpo.lineTo(13, 13);
    corpo.lineTo(3, 13);
    corpo.closeSubpath();
    p.fillPath(corpo, QColor(90, 90, 90));
    p.fillRect(QRect(2, 14, 12, 2), barra);
    QFont f = p.font();
    f.setPixelSize(letra.size() > 1 ? 6 : 8);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(1, 4, 14, 9), Qt::AlignCenter, letra);
}

} // namespace

using namespace PesqVendaRules;

void Liga(TDBGrid& grid, TDataSet& dados, std::function<TPintura()> pintura, std::function<QString()> boRecebida)
{
    struct TEstado {
        TCoresGrade Cores;
        std::array<TField*, QtdeCamposCor> Campos{}; // the rules' fields in the result, found once a paint
    };
    auto estado = std::make_shared<TEstado>();
    grid.SetDefaultDrawing(false);
    grid.OnBeginPaint = [estado, pintura = std::move(pintura), &dados](TObject*) {
        estado->Cores.Inicia(pintura());
        for (size_t i = 0; i < estado->Campos.size(); ++i)
            estado->Campos[i] = dados.Active() ? dados.FindField(QLatin1String(CamposCor()[i])) : nullptr;
    };
    grid.OnDrawColumnCell = [estado, boRecebida = std::move(boRecebida), &grid,
                             &dados](TObject*, const TRect& rect, int dataCol, TColumn* column, TGridDrawState state) {
        TCanvas* canvas = grid.Canvas();
        if (canvas && column) {
            const TCorCelula c = estado->Cores.Cor(
                dados.RecNo(), column->FieldName(), (state & gdSelected) || (state & gdFocused),
                [&] {
                    return LinhaCorPorIndice([&](int i) {
                        TField* f = estado->Campos[size_t(i)];
                        return f ? f->AsVariant() : QVariant();
                    });
                },
                boRecebida);
            canvas->Brush().SetColor(TColor(c.Fundo));
            canvas->Font().SetColor(TColor(c.Fonte));
            canvas->Font().SetStyle(c.Riscado ? fsStrikeOut : 0);
        }
        grid.DefaultDrawColumnCell(rect, dataCol, column, state);
    };
}


QImage FiguraUnidade(int indice)
{
    QImage img(16, 16, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    const QColor verde(0, 160, 0), vermelho(210, 0, 0);
    if (indice == U::kAptoLivre || indice == U::kAptoOcupado) {
        const QColor marca = indice == U::kAptoLivre ? verde : vermelho;
        QPainterPath telhado;
        telhado.moveTo(1, 8);
        telhado.lineTo(8, 1);
        telhado.lineTo(15, 8);
        telhado.closeSubpath();
        p.fillPath(telhado, marca);
        p.fillRect(QRect(3, 8, 10, 7), QColor(235, 225, 200));
        p.setPen(QPen(marca, 1));
        p.drawRect(QRect(3, 8, 10, 7));
        p.fillRect(QRect(7, 10, 3, 5), marca);
    } else if (indice == U::kReserva) {
        p.setPen(QPen(Qt::black, 1));
        p.drawLine(3, 1, 3, 15);
        QPainterPath bandeira;
        bandeira.moveTo(4, 1);
        bandeira.lineTo(14, 4);
        bandeira.lineTo(4, 8);
        bandeira.closeSubpath();
        p.fillPath(bandeira, vermelho);
    } else if (indice == U::kCarro) {
        QPainterPath carro;
        carro.addRoundedRect(QRectF(1, 6, 14, 6), 2, 2);
        carro.addRoundedRect(QRectF(4, 3, 8, 5), 2, 2);
        p.fillPath(carro.simplified(), QColor(30, 80, 200));
        p.fillRect(QRect(5, 4, 6, 3), QColor(200, 230, 255));
        p.setBrush(Qt::black);
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPoint(4, 12), 2, 2);
        p.drawEllipse(QPoint(12, 12), 2, 2);
    } else if (indice >= U::kCacambaP && indice < U::kQtdeFiguras) {
        const int base = indice - ((indice - U::kCacambaP) % 2);
        const QString letra = base == U::kCacambaP    ? QStringLiteral("P")
                              : base == U::kCacambaM  ? QStringLiteral("M")
                              : base == U::kCacambaG  ? QStringLiteral("G")
                              : base == U::kCacambaGG ? QStringLiteral("GG")
                                                      : QStringLiteral("?");
        DesenhaCacamba(p, letra, indice == base ? verde : vermelho);
    }
    return img;
}

void LigaUnidades(TDBGrid& grid, TDataSet& unidades, std::function<TModo()> modo,
                  std::function<const QSet<int>&()> reservados)
{
    grid.SetDefaultDrawing(false);
    grid.OnBeginPaint = [](TObject*) {};
    grid.OnDrawColumnCell = [&grid, &unidades, modo = std::move(modo), reservados = std::move(reservados)](
                                TObject*, const TRect& rect, int dataCol, TColumn* column, TGridDrawState state) {
        TCanvas* c = grid.Canvas();
        const TModo m = modo();
        TField* ocupado = unidades.FindField(QStringLiteral("PROD_APTO_OCUPADO"));
        const QString estado = ocupado ? ocupado->AsString() : QString();
        const bool numeroCol = column && column->FieldName() == QLatin1String("PROD_APTO");
        if (c && numeroCol) {
            const bool livre = m == TModo::Estacionamento || estado == QLatin1String("N");
            c->Brush().SetColor(livre ? clLime : clRed);
            c->Font().SetColor(livre ? clBlack : clWhite);
        }
        grid.DefaultDrawColumnCell(rect, dataCol, column, state);
        if (!c || numeroCol) return;
        TField* tamanho = unidades.FindField(QStringLiteral("PROD_TAMANHO"));
        const int figura = U::FiguraUnidade(m, estado, tamanho ? tamanho->AsString() : QString());
        const QPoint canto = rect.topLeft() + (m == TModo::Estacionamento ? QPoint(3, 1) : QPoint(5, 3));
        c->Draw(canto.x(), canto.y(), FiguraUnidade(figura));
        TField* produto = unidades.FindField(QStringLiteral("COD_PRODUTO"));
        if (m == TModo::Hotel && produto && reservados().contains(produto->AsInteger()))
            c->Draw(rect.left() - 4 + 8, rect.top() - 4 + 4, FiguraUnidade(U::kReserva));
    };
}

} // namespace PesqVendaPintura
