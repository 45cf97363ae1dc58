// The document screen's calendar of the quote's validity, shown over the form when asked for.
object MonthCalendar2: TMonthCalendar
  Visible = False
  Left = 0
  Top = 0
  Width = 260
  Height = 180
  OnChange = MonthCalendar2Click
end
