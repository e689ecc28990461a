/*
 * Keeps the description as a QString beside the UTF-8 copy that what() returns.
 */
#include "platform/AppError.h"

AppError::AppError(int number, const QString& description)
    : std::runtime_error(description.toStdString())
    , m_number(number)
    , m_description(description)
{
}
