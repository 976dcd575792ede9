/*
 * Keeps an orbit camera and gives its view to GL. The eye is position plus orbitOffset, and the
 * offset is derived from angle, so the methods here that set angle call updateOrbitOffset()
 * afterwards. apply() multiplies the view onto the GL matrix, while viewFrustum() computes the
 * same view itself and only reads the projection from GL.
 */
#include "render/Camera.h"

#include "platform/Gl.h"
#include "platform/Trig.h"
#include "render/Heading.h"

#include <GL/glu.h>
#include <cmath>

namespace {
constexpr double Pi = 3.141592653589793;
}

void Camera::setUp(const Vec3& newPosition, const Vec3& newTarget, double fovy, double aspect, double zNear,
                   double zFar)
{
    position = newPosition;
    target = newTarget;
    updateOrbitOffset();
    gluPerspective(fovy, aspect, zNear, zFar);
}

void Camera::follow(const Vec3& v)
{
    const float dx = target.x - v.x;
    const float dz = target.z - v.z;
    // The differences are taken before target is overwritten: with target.x 200 and v.x 210, dx is
    // -10 and position.x grows by 10.
    target = v;
    position.x -= dx;
    position.z -= dz;
}

void Camera::zoom(ZoomDirection direction, float frameRate)
{
    Vec3 d(target.x - position.x, 0.0f, target.z - position.z);
    d.normalize();
    // The step per frame, 2.5 units at 60 frames a second; frameRate must not be 0.
    const float scale = 150.0f / frameRate;
    d = Vec3(d.x * scale, d.y * scale, d.z * scale);
    if (direction == ZoomDirection::In)
        position.add(d.x, d.y, d.z);
    else
        position.add(-d.x, -d.y, -d.z);
}

void Camera::rotate(int sign, float now)
{
    // Written as a negated "greater than" so that a NaN time is refused too, instead of being
    // stored and blocking later steps.
    if (!(now > lastRotateTime + RotateInterval))
        return;
    lastRotateTime = now;
    angle = Heading::wrap(angle + RotateStep * static_cast<float>(sign));
    updateOrbitOffset();
}

void Camera::setAngle(float degrees)
{
    angle = degrees;
    updateOrbitOffset();
}

void Camera::apply()
{
    const Vec3 e = eye();
    gluLookAt(e.x, e.y, e.z, target.x, target.y, target.z, 0.0, 1.0, 0.0);
    frustum.extract();
}

namespace {

struct Axis {
    double x, y, z;
};

Axis cross(const Axis& a, const Axis& b)
{
    return Axis{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

Axis normalized(const Axis& a)
{
    const double length = std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z);
    // A zero vector comes back unchanged rather than divided by zero; side is one when the view is
    // vertical.
    return length > 0.0 ? Axis{a.x / length, a.y / length, a.z / length} : a;
}

double dot(const Axis& a, const Axis& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// The column-major matrix that gluLookAt multiplies onto the identity, with up (0, 1, 0).
void lookAtMatrix(const Vec3& eye, const Vec3& target, float m[16])
{
    const Axis from{eye.x, eye.y, eye.z};
    const Axis forward = normalized(Axis{target.x - eye.x, target.y - eye.y, target.z - eye.z});
    const Axis side = normalized(cross(forward, Axis{0.0, 1.0, 0.0}));
    // Side and forward are perpendicular unit vectors, so their cross product needs no
    // normalizing.
    const Axis up = cross(side, forward);
    const Axis rows[3] = {side, up, Axis{-forward.x, -forward.y, -forward.z}};
    for (int r = 0; r < 3; ++r) {
        m[0 + r] = static_cast<float>(rows[r].x);
        m[4 + r] = static_cast<float>(rows[r].y);
        m[8 + r] = static_cast<float>(rows[r].z);
        // Moves the eye to the origin, after the rotation in the first three columns.
        m[12 + r] = static_cast<float>(-dot(rows[r], from));
        m[3 + 4 * r] = 0.0f;
    }
    m[15] = 1.0f;
}

} // namespace

Frustum Camera::viewFrustum() const
{
    float projection[16];
    float modelView[16];
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    lookAtMatrix(eye(), target, modelView);
    Frustum view;
    view.extractFrom(projection, modelView);
    return view;
}

Vec3 Camera::eye() const
{
    return Vec3(position.x + orbitOffset.x, position.y + orbitOffset.y, position.z + orbitOffset.z);
}

void Camera::updateOrbitOffset()
{
    // At 270 degrees the sine is -1 and the cosine about 0, so the eye stands 250 units from
    // position toward -x.
    const double radians = angle * Pi / 180.0;
    orbitOffset = Vec3(static_cast<float>(OrbitRadius * Trig::sin(radians)), 0.0f,
                       static_cast<float>(OrbitRadius * Trig::cos(radians)));
}
