// The questions of the bill page's model asked on screen: the batch picker, the serial
// picker, and the product and party forms pushed on the router for the id they make.
#pragma once

#include <QWidget>

#include "app/state/container.h"
#include "features/bill_page/bill_page_model.h"

namespace morvane {

// Each question opens over context and answers nothing once context is gone.
BillQuestions billQuestions(QWidget* context, ProviderContainer& container);

}  // namespace morvane
